/*
 * Gathers the running game's state into one JSON value and writes it out as text. DumpState reads
 * the game's main objects and the scene through small helpers, each turning one part into JSON.
 * The JSON type keeps insertion order, so the order of the assignments is the order of keys in the
 * dump. RunRecorder stores log lines as they arrive; its State method adds the one-shot sounds,
 * calls DumpState and appends the tally of created chips.
 */
#include "app/state_dump.hpp"

#include "app/output_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/drop_items.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_page.hpp"
#include "game/chips/kind_name.hpp"
#include "game/debug/debug_panel.hpp"
#include "game/goals/drop_goal.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/input/control_assistant.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"
#include "game/text/language.hpp"
#include "game/ui/ui_server.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace chipfall::app {

namespace {

using json = nlohmann::ordered_json;

// Four decimals keep dumps stable across compilers; -0 is written as 0.
double Rounded(double v) {
  // For example, 1.23456 is scaled to 12345.6, rounded to 12346 and returned as 1.2346.
  const double r = std::round(v * 10000.0) / 10000.0;
  // A small negative such as -0.00003 rounds to -0.0, which compares equal to 0.0 and is replaced
  // by the positive literal.
  return r == 0.0 ? 0.0 : r;
}

json Position(engine::Vec3 p) { return json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// The effect name of a clip that AudioAssistant played; the clip's own name otherwise.
std::string EffectName(const std::string& clip) {
  const AudioAssistant* audio = AudioAssistant::main.Get();
  // Without an AudioAssistant the loop runs over an empty map, so the clip's own name is returned.
  // The conditional yields a temporary map, which the range-for keeps alive until the loop ends.
  // Keys are visited in sorted order: a clip listed under two effects gets the name that sorts
  // first.
  for (const auto& [name, variants] : audio ? audio->data : std::map<std::string, AudioAssistant::ClipList>{})
    for (const auto& variant : variants)
      if (variant && variant->name == clip)
        return name;
  return clip;
}

json ChipState(const Chip& chip) {
  return {{"name", chip.Object().Name()},
          {"chipType", KindName(chip)},
          {"id", chip.id},
          {"powerId", chip.powerId},
          {"position", Position(chip.Object().Position())},
          {"move", chip.move},
          {"destroing", chip.destroing}};
}

// Each target's progress: whether it is met and what it still asks. Only for a level
// whose targets the bar shows as a row (several, or one with no box of its own), so the
// dumps of the other levels keep their bytes.
json TargetsState(const SessionAssistant& session) {
  const Play& play = session.play();
  // Null makes DumpState leave out the "targets" key altogether, unlike a missing session, which
  // is written as null.
  if (!ShowsTargetRow(play.Targets()))
    return nullptr;
  json targets = json::array();
  for (const Goal* goal : play.Targets()) {
    json counts = json::array();
    // The language is fixed to English, so the language the game is played in does not change
    // these names.
    for (const TargetCount& count : goal->Counts(play, session.World().scene))
      counts.push_back({{"thing", FormatIn(Language::English, count.thing, {})}, {"left", count.left}});
    targets.push_back(
        {{"goal", goal->Name()}, {"met", goal->Passed(play, session.World().scene)}, {"counts", counts}});
  }
  return targets;
}

json CellState(const Slot& slot) {
  json links = json::object();
  // Every side gets a key, with null where there is no neighbour; walls below are listed for the
  // straight sides only.
  for (Side side : Utils::allSides) {
    const Slot* near = slot[side];
    links[std::string(SideName(side))] = near ? json(near->Object().Name()) : json(nullptr);
  }
  json walls = json::object();
  for (Side side : Utils::straightSides)
    walls[std::string(SideName(side))] = slot.HasWall(side);
  // Block, jelly and chip may each be absent. An absent block or jelly is written as level 0, an
  // absent chip as null.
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

// A Drop level's items: still to bring down, brought down, and standing on the board.
json ItemsState(const Play& play) {
  const std::vector<Chip*> chips = engine::TheScene().FindObjectsOfType<Chip>();
  // An item already marked destroing is left out, even while its object can still be found in the
  // scene.
  const auto onBoard = std::count_if(chips.begin(), chips.end(), [](const Chip* c) {
    return c->chipType == ChipType::DropItem && !c->destroing;
  });
  return {{"left", ItemsLeft(play)}, {"broughtDown", ItemsBroughtDown(play)}, {"onBoard", onBoard}};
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
  // The fallback can come back null too; the dump then has "camera": null.
  if (!camera)
    return nullptr;
  const engine::Input& input = engine::TheInput();
  return {{"name", camera->Object().Name()},
          {"position", Position(camera->Object().Position())},
          {"orthographicSize", Rounded(camera->orthographicSize)},
          {"screen", json::array({input.ScreenWidth(), input.ScreenHeight()})}};
}

// The booster bar's buttons shown, in bar order, and the booster page open, if any.
json BoosterState() {
  json bar = json::array();
  for (const BoosterButton* button : engine::TheScene().FindObjectsOfType<BoosterButton>())
    bar.push_back(button->Object().Name());
  // StillOpen is asked only of an enabled page and only while a UIServer exists. Should several
  // pages pass, the last one found is written.
  json page = nullptr;
  for (const BoosterPage* booster : engine::TheScene().FindObjectsOfType<BoosterPage>())
    if (booster->IsActiveAndEnabled() && UIServer::main && booster->StillOpen())
      page = booster->page;
  return {{"bar", bar}, {"page", page}};
}

} // namespace

json DumpState(const json& sounds, const json& log) {
  const engine::Time& time = engine::TheTime();
  json state = json::object();
  state["frame"] = time.frameCount;
  state["time"] = Rounded(time.time);
  if (const SessionAssistant* s = SessionAssistant::main.Get())
    state["session"] = {
        {"score", s->score()},         {"movesCount", s->movesCount()}, {"timeLeft", Rounded(s->timeLeft())},
        {"eventCount", s->eventCount}, {"animate", s->animate()},       {"matching", s->matching()},
        {"gravity", s->gravity()},     {"isPlaying", s->isPlaying}};
  else
    state["session"] = nullptr;
  if (const SessionAssistant* s = SessionAssistant::main.Get())
    if (json targets = TargetsState(*s); !targets.is_null())
      state["targets"] = std::move(targets);
  state["board"] = {{"width", FieldAssistant::width()}, {"height", FieldAssistant::height()}};
  state["camera"] = CameraState();
  // Cells go column by column: on a board 2 wide and 3 high, (0,0), (0,1), (0,2), then (1,0).
  // Positions without a slot are skipped, so a cell is found by its x and y, not by its index.
  // Without a FieldAssistant the array stays empty.
  json cells = json::array();
  if (const FieldAssistant* fa = FieldAssistant::main.Get())
    for (int x = 0; x < FieldAssistant::width(); ++x)
      for (int y = 0; y < FieldAssistant::height(); ++y)
        if (const Slot* slot = fa->GetSlot(x, y)) {
          cells.push_back(CellState(*slot));
          // Only a Drop level has exits; the other levels' cells read as they always did.
          if (slot->exit)
            cells.back()["exit"] = true;
        }
  state["cells"] = std::move(cells);
  // The key exists only when the level's goalValues hold the drop count; the checks run left to
  // right, so neither a missing session nor a missing level is dereferenced.
  if (const SessionAssistant* s = SessionAssistant::main.Get();
      s && s->play().Level() && s->play().Level()->goalValues.contains(drop_keys::kCount))
    state["items"] = ItemsState(s->play());
  state["sounds"] = sounds;
  state["log"] = log;
  state["boosters"] = BoosterState();
  // Only a development run (--debug) has the overlay, and only then is it listed.
  if (const DebugPanel* panel = DebugPanel::mMain.Get()) {
    json entries = json::array();
    for (const std::string& name : panel->OrderedKeys(true)) {
      const DebugPanel::Field& field = panel->parameters.at(name);
      entries.push_back({{"name", field.name}, {"category", field.category}, {"value", field.value}});
    }
    state["debug"] = std::move(entries);
  }
  return state;
}

// Strings in the state must be valid UTF-8: with its default error handling, dump throws on
// anything else.
std::string StateText(const json& state) { return state.dump(2) + "\n"; }

bool WriteOutput(const std::string& text, const std::string& to, const std::string& what,
                 std::string& error) {
  // A full disk or a closed pipe shows only in the stream's state after the flush.
  if (to == "-") {
    std::cout << text << std::flush;
    // Stream errors stick, so a failure of an earlier write to standard output is reported here as
    // well.
    if (!std::cout) {
      error = "cannot write " + what + " to standard output";
      return false;
    }
    return true;
  }
  // An empty string means the path is accepted. A refused path stops at the && with its reason in
  // error, and no file is written.
  error = RefusedOutputPath(to);
  return error.empty() && WriteWholeFile(to, text, error);
}

bool WriteState(const json& state, const std::string& dump, std::string& error) {
  return WriteOutput(StateText(state), dump, "the state", error);
}

// The callback captures this, so the recorder must stay at one address while subscribed; its copy
// operations are deleted. log_ is declared before token_ and is therefore already an array when
// the first entry can arrive.
RunRecorder::RunRecorder()
    : token_(engine::TheLog().Subscribe([this](const engine::LogEntry& entry) {
        log_.push_back({{"level", engine::LogLevelName(entry.level)}, {"text", entry.text}});
      })) {}

// Runs before the members are destroyed, so no entry can reach a dead log_. TheLog() must still be
// the log subscribed to, as the token belongs to it.
RunRecorder::~RunRecorder() { engine::TheLog().Unsubscribe(token_); }

// Can be called repeatedly: sounds are collected afresh from Played() each time, while log_ keeps
// growing, so a later dump repeats the earlier lines.
json RunRecorder::State(const ScriptedInput& input) const {
  json sounds = json::array();
  for (const engine::PlayRecord& record : engine::TheAudio().Played())
    if (record.oneShot)
      sounds.push_back({{"name", EffectName(record.clip)}, {"frame", record.frame}});
  json state = DumpState(sounds, log_);
  state["created"] = input.Created();
  return state;
}

} // namespace chipfall::app
