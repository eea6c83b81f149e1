/*
 * Runs a level from command-line options with scripted input and turns the end state into JSON
 * text. ParseScenarioArgs fills a ScenarioOptions, and RunScenario uses it to load the level,
 * build the scene and board, step the frames and collect the result. The state is gathered from
 * live objects reached through the static main pointers and the engine accessors, so it has to be
 * taken while the run's Runtime still exists. RunRecorder listens to the log for the length of a
 * run and adds those entries and the played sounds to the snapshot that DumpState takes.
 * WriteState then sends the text to a file or to standard output.
 */
#include "content/scenario.hpp"

#include "content/level_file.hpp"
#include "content/scene_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/block.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/chip.hpp"
#include "game/input/control_assistant.hpp"
#include "game/level/level_profile.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

namespace chipfall::content {

namespace {

using json = nlohmann::ordered_json;

// Four decimals keep dumps stable across compilers; -0 is written as 0.
double Rounded(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;
}

json Position(engine::Vec3 p) { return json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// Accepts text only when the whole of it is a number that fits Int: "12" passes, while "12x" stops
// before the end, and an empty text, a leading space or a leading plus sign fails at once. On
// overflow from_chars reports an error and leaves out unchanged.
template <class Int> bool ParseInt(const std::string& text, Int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

struct Flag {
  const char* name;
  bool takesValue;
  // Returns an error message, empty when the value is accepted.
  std::function<std::string(ScenarioOptions&, const std::string&)> apply;
};

// The table is built on the first call and shared afterwards. The script entries dereference the
// result of ApplyScriptFlag without a test, which holds because each passes a name that function
// knows; a new entry of that kind needs a matching branch there.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--seed", true,
       [](ScenarioOptions& o, const std::string& v) -> std::string {
         if (!ParseInt(v, o.seed))
           return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
         return {};
       }},
      {"--frames", true,
       [](ScenarioOptions& o, const std::string& v) -> std::string {
         int frames = 0;
         if (!ParseInt(v, frames) || frames < 0 || frames > 10'000'000)
           return "--frames needs a whole number from 0 to 10000000, not '" + v + "'";
         o.frames = frames;
         // Remembers that the number came from the user, so that with --until-quiet it replaces
         // the default frame cap.
         o.framesGiven = true;
         return {};
       }},
      {"--swap", true,
       [](ScenarioOptions& o, const std::string& v) { return *ApplyScriptFlag("--swap", v, o); }},
      {"--drag", true,
       [](ScenarioOptions& o, const std::string& v) { return *ApplyScriptFlag("--drag", v, o); }},
      {"--until-quiet", false,
       [](ScenarioOptions& o, const std::string&) -> std::string {
         o.untilQuiet = true;
         return {};
       }},
      {"--dump", true,
       [](ScenarioOptions& o, const std::string& v) { return *ApplyScriptFlag("--dump", v, o); }},
  };
  return flags;
}

// The effect name of a clip that AudioAssistant played; the clip's own name otherwise.
std::string EffectName(const std::string& clip) {
  // With no AudioAssistant the loop runs over an empty map and the clip's name is returned. When
  // several effects share a clip, the first one in the map's order gives the name.
  const AudioAssistant* audio = AudioAssistant::main.Get();
  for (const auto& [name, variants] : audio ? audio->data : std::map<std::string, AudioAssistant::ClipList>{})
    for (const auto& variant : variants)
      if (variant && variant->name == clip)
        return name;
  return clip;
}

json ChipState(const Chip& chip) {
  return {{"name", chip.Object().Name()},
          {"chipType", chip.chipType},
          {"id", chip.id},
          {"powerId", chip.powerId},
          {"position", Position(chip.Object().Position())},
          {"move", chip.move},
          {"destroing", chip.destroing}};
}

// Every cell has the same keys whatever it holds: a missing neighbour or chip is null, and a
// missing block or jelly is level 0. Links cover all sides, walls only the straight ones.
json CellState(const Slot& slot) {
  json links = json::object();
  for (Side side : Utils::allSides) {
    const Slot* near = slot[side];
    links[std::string(SideName(side))] = near ? json(near->Object().Name()) : json(nullptr);
  }
  json walls = json::object();
  for (Side side : Utils::straightSides)
    walls[std::string(SideName(side))] = slot.HasWall(side);
  const Block* block = slot.GetBlock();
  const Jelly* jelly = slot.GetJelly();
  const Chip* chip = slot.GetChip();
  return {{"x", slot.x},
          {"y", slot.y},
          {"name", slot.Object().Name()},
          {"position", Position(slot.Object().Position())},
          {"gravity", slot.gravity},
          {"shadow", slot.GetShadow()},
          {"block", block ? block->level : 0},
          {"jelly", jelly ? jelly->level : 0},
          {"links", links},
          {"walls", walls},
          {"chip", chip ? ChipState(*chip) : json(nullptr)}};
}

// The camera that reads the pointer, else the first live one.
const engine::Camera* PointerCamera() {
  if (const ControlAssistant* control = ControlAssistant::main.Get())
    if (const engine::Camera* camera = control->controlCamera.Get())
      return camera;
  return engine::Camera::Main();
}

json CameraState() {
  const engine::Camera* camera = PointerCamera();
  if (!camera)
    return nullptr;
  const engine::Input& input = engine::TheInput();
  return {{"name", camera->Object().Name()},
          {"position", Position(camera->Object().Position())},
          {"orthographicSize", Rounded(camera->orthographicSize)},
          {"screen", json::array({input.ScreenWidth(), input.ScreenHeight()})}};
}

} // namespace

// The result has three meanings: nullopt for a name that is not a script flag, an empty string for
// an accepted value, and any other string for the error message. Repeated swaps and drags add up,
// while a later --dump replaces the earlier one. A value that fails to parse adds nothing to
// options.
std::optional<std::string> ApplyScriptFlag(const std::string& name, const std::string& value,
                                           ScriptOptions& options) {
  if (name == "--swap") {
    ScriptedSwap swap;
    std::string problem = ParseSwap(value, swap);
    if (problem.empty())
      options.swaps.push_back(swap);
    return problem;
  }
  if (name == "--drag") {
    ScriptedDrag drag;
    std::string problem = ParseDrag(value, drag);
    if (problem.empty())
      options.drags.push_back(drag);
    return problem;
  }
  if (name == "--dump") {
    if (value.empty())
      return "--dump needs a file name or '-'";
    options.dump = value;
    return std::string();
  }
  return std::nullopt;
}

// Returns true when the word was one of the script flags, even if its value was bad, so the caller
// must look at error as well. The index i must be inside args on entry.
bool ReadScriptFlag(const std::vector<std::string>& args, size_t& i, ScriptOptions& options,
                    std::string& error) {
  const std::string& word = args[i];
  // For "--dump=out.json" eq is 6, giving the name "--dump" and the value "out.json". Without an
  // equals sign eq is npos, and substr then keeps the whole word as the name.
  const size_t eq = word.find('=');
  const std::string name = word.substr(0, eq);
  if (name != "--swap" && name != "--drag" && name != "--dump")
    return false;
  std::string value;
  if (eq != std::string::npos) {
    value = word.substr(eq + 1);
  } else if (i + 1 < args.size()) {
    // Moves i onto the value, so the caller's own increment steps past both words.
    value = args[++i];
  } else {
    error = name + " needs a value";
    return true;
  }
  error = *ApplyScriptFlag(name, value, options);
  return true;
}

std::optional<ScenarioOptions> ParseScenarioArgs(const std::vector<std::string>& args,
                                                 ScenarioUsageError& error) {
  ScenarioOptions options;
  bool haveLevel = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A lone "-" is not a flag and is taken as the level path.
    if (word.size() > 1 && word[0] == '-' && word != "-") {
      // --name=value and --name value are both accepted.
      std::string name = word;
      std::optional<std::string> value;
      if (const auto eq = word.find('='); eq != std::string::npos) {
        name = word.substr(0, eq);
        value = word.substr(eq + 1);
      }
      const Flag* flag = nullptr;
      for (const Flag& f : Flags())
        if (name == f.name)
          flag = &f;
      if (!flag) {
        error.message = "unknown flag '" + name +
                        "' (flags: --seed N, --frames N, --dump FILE|-, --swap X,Y,SIDE@FRAME, "
                        "--drag SX,SY,EX,EY@FRAME[+N], --until-quiet)";
        return std::nullopt;
      }
      // The optional keeps "no value" apart from "empty value": "--until-quiet=" is refused here,
      // and "--seed=" does not take the next word but fails in its own check.
      if (!flag->takesValue && value) {
        error.message = name + " takes no value";
        return std::nullopt;
      }
      if (flag->takesValue && !value) {
        if (i + 1 >= args.size()) {
          error.message = name + " needs a value";
          return std::nullopt;
        }
        // The next word is taken whatever it looks like, so in "--seed --frames" the second word
        // becomes the seed's value and is rejected as a number.
        value = args[++i];
      }
      if (std::string problem = flag->apply(options, value.value_or("")); !problem.empty()) {
        error.message = problem;
        return std::nullopt;
      }
      continue;
    }
    if (haveLevel) {
      error.message = "only one level file, please: '" + options.level.string() + "' and '" + word + "'";
      return std::nullopt;
    }
    options.level = word;
    haveLevel = true;
  }
  if (!haveLevel) {
    error.message = "usage: chipfall run LEVEL.json [--seed N] [--frames N] [--dump FILE|-] "
                    "[--swap X,Y,SIDE@FRAME]... [--drag SX,SY,EX,EY@FRAME[+N]]... [--until-quiet]";
    return std::nullopt;
  }
  return options;
}

// Keys come out in the order they are set here, because the json type is the ordered one; moving a
// line changes the text of the dump.
json DumpState(const json& sounds, const json& log) {
  const engine::Time& time = engine::TheTime();
  json state = json::object();
  state["frame"] = time.frameCount;
  state["time"] = Rounded(time.time);
  if (const SessionAssistant* s = SessionAssistant::main.Get())
    state["session"] = {
        {"score", s->score},           {"movesCount", s->movesCount}, {"timeLeft", Rounded(s->timeLeft)},
        {"eventCount", s->eventCount}, {"animate", s->animate()},     {"matching", s->matching()},
        {"gravity", s->gravity()},     {"isPlaying", s->isPlaying}};
  else
    state["session"] = nullptr;
  state["board"] = {{"width", FieldAssistant::width()}, {"height", FieldAssistant::height()}};
  state["camera"] = CameraState();
  // Cells go column by column, y running fastest. Positions without a slot are skipped, so a
  // reader must use each cell's x and y and not its index in the array.
  json cells = json::array();
  if (const FieldAssistant* fa = FieldAssistant::main.Get())
    for (int x = 0; x < FieldAssistant::width(); ++x)
      for (int y = 0; y < FieldAssistant::height(); ++y)
        if (const Slot* slot = fa->GetSlot(x, y))
          cells.push_back(CellState(*slot));
  state["cells"] = std::move(cells);
  state["sounds"] = sounds;
  state["log"] = log;
  return state;
}

namespace {

// The frame loop with the scripted input: a camera that shows the whole board and
// reads the pointer, the swaps and drags applied before their frames, and with
// --until-quiet the stop once the board has rested long enough. The input, with its
// tally of chips created after the build, is the result.
ScriptedInput StepScripted(const ScenarioOptions& options, const LevelProfile& profile) {
  AddRunnerCamera(profile.width, profile.height);
  ScriptedInput input(options.swaps, options.drags);
  input.MarkBuilt();
  // A plain run uses options.frames. With --until-quiet that number counts only if it was given,
  // as an upper limit; otherwise kQuietFrameCap ends a board that never rests. A cap of 0 steps
  // nothing, and the state is that of the freshly built board.
  const int cap = options.untilQuiet && !options.framesGiven ? kQuietFrameCap : options.frames;
  // Rounded up, so a part of a frame counts as a whole one and the rest is not cut short.
  const int quietFrames = static_cast<int>(std::ceil(kQuietSeconds / engine::Runtime::kFixedFrameTime));
  int quiet = 0;
  for (long i = 0; i < cap; ++i) {
    input.BeforeStep(i);
    engine::Runtime::Current().Step();
    input.AfterStep();
    if (!options.untilQuiet)
      continue;
    // The rest is counted from the frame after the last input's own, so an input that
    // changed nothing still gets its two quiet seconds.
    const SessionAssistant* session = SessionAssistant::main.Get();
    const bool inputDone = i > input.LastInputFrame();
    // One busy frame sets the count back to 0, so the quiet frames must be consecutive. If the
    // last input falls on frame 30 and quietFrames were 120, frame 31 would count as 1 and the
    // loop would end after frame 150. Without a session the count stays at 0 and the run goes on
    // to the cap.
    quiet = inputDone && session && session->CanIWait() ? quiet + 1 : 0;
    if (quiet >= quietFrames)
      break;
  }
  return input;
}

} // namespace

ScenarioResult RunScenario(const ScenarioOptions& options) {
  ScenarioResult result;
  LevelProfile profile;
  try {
    // Loading comes before the runtime is created, so an unusable file ends the run with exit code
    // 1 and no state.
    profile = LoadLevelFile(options.level);
  } catch (const LevelFileError& e) {
    result.exitCode = 1;
    result.error = e.what();
    return result;
  }

  engine::Runtime runtime(options.seed);
  runtime.log.SetEcho(false);
  // Subscribed before BuildScene, so messages logged during the build are recorded too. Being
  // declared after runtime, it is destroyed first and can unsubscribe while the runtime still
  // exists.
  const RunRecorder recorder;

  // Has to come before the board is built, since FieldAssistant::main is used below without a null
  // check.
  BuildScene(runtime.scene);

  // The level start: the profile becomes the current one, and a field of its size and
  // colour count is handed to the board builder.
  LevelProfile::main = std::make_shared<LevelProfile>(profile);
  Field field(profile.width, profile.height);
  field.chipCount = profile.chipCount;
  try {
    FieldAssistant::main->CreateField(std::move(field));
    // Then play starts: the goal, hint, shuffle and turn-loop routines of the level.
    if (SessionAssistant* session = SessionAssistant::main.Get())
      session->StartSession(profile.target);
  } catch (const std::exception& e) {
    // An exception here skips the rest of the start but does not end the run: the message goes to
    // the log, and so into the dump, the frames are still stepped and the exit code is left alone.
    runtime.log.Error(std::string("building the board failed: ") + e.what());
  }

  const ScriptedInput input = StepScripted(options, profile);
  result.state = recorder.State(input);
  // The profile belongs to this run's level; do not leave it to the next one.
  LevelProfile::main.reset();
  return result;
}

std::string StateText(const json& state) { return state.dump(2) + "\n"; }

bool WriteState(const json& state, const std::string& dump, std::string& error) {
  const std::string text = StateText(state);
  if (dump == "-") {
    std::cout << text << std::flush;
    return true;
  }
  // Binary mode keeps line ends as a bare "\n" on every platform, so the same state gives the same
  // bytes.
  std::ofstream out(dump, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered text may fail only when it reaches the disk, so it is flushed before the stream is
  // tested. That one test also covers a file that could not be opened.
  out.flush();
  if (!out) {
    error = "cannot write '" + dump + "'";
    return false;
  }
  return true;
}

// The callback holds this, so the recorder must stay at its address until the destructor removes
// the subscription.
RunRecorder::RunRecorder()
    : token_(engine::TheLog().Subscribe([this](const engine::LogEntry& entry) {
        log_.push_back({{"level", engine::LogLevelName(entry.level)}, {"text", entry.text}});
      })) {}

RunRecorder::~RunRecorder() { engine::TheLog().Unsubscribe(token_); }

json RunRecorder::State(const ScriptedInput& input) const {
  // Starts as an array so that a silent run gives [] and not null. Only records marked oneShot are
  // listed.
  json sounds = json::array();
  for (const engine::PlayRecord& record : engine::TheAudio().Played())
    if (record.oneShot)
      sounds.push_back({{"name", EffectName(record.clip)}, {"frame", record.frame}});
  json state = DumpState(sounds, log_);
  state["created"] = input.Created();
  return state;
}

} // namespace chipfall::content
