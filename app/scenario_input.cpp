/*
 * Reads the scripted input flags and carries them out while frames are stepped. The Parse
 * functions turn a flag's text into a struct or a message; ScriptedInput keeps those structs and,
 * given the count of stepped frames, acts on the ones that are due. Drags and taps go through a
 * PointerSink, boosters through a click on their button, and swaps straight to AnimationAssistant.
 * ScriptedInput also counts the chips created once the board has been built, which relies on
 * MarkBuilt or its delayed form being called and on AfterStep following each step.
 */
#include "app/scenario_input.hpp"

#include "engine/core/parse_float.hpp"
#include "engine/core/printable_text.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/chips/kind_name.hpp"
#include "game/input/animation_assistant.hpp"
#include "game/input/control_assistant.hpp"
#include "game/session/session_assistant.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

namespace chipfall::app {

namespace {

// Empty pieces are kept: "1,,2" gives three parts and an empty text gives one. The result
// therefore has at least one part, and a stray comma shows up as a wrong count or as a piece that
// Parse refuses.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos)
      return parts;
    start = at + 1;
  }
}

// The whole text has to be the number: "12x", " 12" and "+12" are refused, and so is a value too
// large for Number.
template <class Number> bool Parse(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

// Screen coordinates within a generous range around the screen, finite.
bool ParseCoordinate(const std::string& text, float& out) {
  return engine::ParseFloat(text, out) && std::isfinite(out) && std::fabs(out) <= 100000.0f;
}

// Small enough that the sums made from it fit any long: the latest drag release is at 10,000,000 +
// 600 + 1.
constexpr long kMaxFrame = 10'000'000;

// The frame count at which a scripted booster is pressed: the bar is up from frame 1.
long PressFrame(const ScriptedBooster& booster) { return std::max(booster.frame, 1L); }

// The screen point of cell (x, y)'s centre through the pointer's camera; where the cell
// would stand, for a hole.
bool CellScreenPoint(int x, int y, engine::Vec2& out) {
  const FieldAssistant* field = FieldAssistant::main.Get();
  const ControlAssistant* control = ControlAssistant::main.Get();
  const engine::Camera* camera = control ? control->controlCamera.Get() : nullptr;
  if (!camera)
    camera = engine::Camera::Main();
  // The assistant can exist before it has a board, so its field is tested as well.
  if (!field || !field->field || !camera)
    return false;
  const Slot* slot = field->GetSlot(x, y);
  // A slot is asked for its object's actual position; the computed one serves where GetSlot finds
  // none.
  const engine::Vec3 world =
      slot ? slot->Object().Position() : field->SlotPosition(static_cast<float>(x), static_cast<float>(y));
  out = camera->WorldToScreen(world);
  return true;
}

// Quoted input, cut to a readable length.
std::string Cut(const std::string& text) { return engine::ShortPrintableText(text); }

// "…@FRAME": the part before the '@' and the frame; false when malformed.
bool SplitAt(const std::string& text, std::string& head, std::string& tail) {
  // Exactly one '@' is accepted, so "1,2,Top@3@4" is malformed and not cut at either sign.
  const size_t at = text.find('@');
  if (at == std::string::npos || text.find('@', at + 1) != std::string::npos)
    return false;
  head = text.substr(0, at);
  tail = text.substr(at + 1);
  return true;
}

} // namespace

// An empty string means success. The values are gathered in a local and copied at the end, so out
// is untouched when a message is returned; the other parsers below do the same.
std::string ParseSwap(const std::string& text, ScriptedSwap& out) {
  const std::string problem =
      "--swap needs X,Y,SIDE@FRAME (SIDE one of Top, Bottom, Right, Left, FRAME 0 to " +
      std::to_string(kMaxFrame) + "), not '" + Cut(text) + "'";
  std::string head, tail;
  if (!SplitAt(text, head, tail))
    return problem;
  const std::vector<std::string> parts = Split(head, ',');
  if (parts.size() != 3)
    return problem;
  ScriptedSwap s;
  if (!Parse(parts[0], s.x) || !Parse(parts[1], s.y) || !Parse(tail, s.frame))
    return problem;
  // Tests against the largest board, not the level being played, which is unknown here. A cell
  // within 0 to 11 that has no chip is met later, with a warning from ApplySwaps.
  if (s.x < 0 || s.y < 0 || s.x >= 12 || s.y >= 12)
    return "--swap: cell (" + Cut(parts[0]) + ", " + Cut(parts[1]) +
           ") is outside any board (0 to 11), in '" + Cut(text) + "'";
  if (s.frame < 0 || s.frame > kMaxFrame)
    return problem;
  const auto side = SideFromName(parts[2]);
  // The four sides are listed so that any other side SideFromName might accept is refused too.
  if (!side || (*side != Side::Top && *side != Side::Bottom && *side != Side::Right && *side != Side::Left))
    return "--swap: '" + Cut(parts[2]) + "' is not a side (Top, Bottom, Right or Left), in '" + Cut(text) +
           "'";
  s.side = *side;
  out = s;
  return {};
}

std::string ParseDrag(const std::string& text, PointerKind kind, ScriptedDrag& out) {
  const std::string problem = std::string(kind == PointerKind::Touch ? "--touch" : "--drag") +
                              " needs SX,SY,EX,EY@FRAME or SX,SY,EX,EY@FRAME+N (screen pixels, FRAME 0 to " +
                              std::to_string(kMaxFrame) + ", N 1 to 600), not '" + Cut(text) + "'";
  std::string head, tail;
  if (!SplitAt(text, head, tail))
    return problem;
  const std::vector<std::string> parts = Split(head, ',');
  if (parts.size() != 4)
    return problem;
  ScriptedDrag d;
  d.kind = kind;
  if (!ParseCoordinate(parts[0], d.sx) || !ParseCoordinate(parts[1], d.sy) ||
      !ParseCoordinate(parts[2], d.ex) || !ParseCoordinate(parts[3], d.ey))
    return problem;
  // "30" gives one part and "30+10" two; a third is refused. Without +N the default of
  // ScriptedDrag's steps stays.
  const std::vector<std::string> timing = Split(tail, '+');
  if (timing.size() > 2 || !Parse(timing[0], d.frame) || d.frame < 0 || d.frame > kMaxFrame)
    return problem;
  if (timing.size() == 2 && (!Parse(timing[1], d.steps) || d.steps < 1 || d.steps > 600))
    return problem;
  out = d;
  return {};
}

std::string ParseTap(const std::string& text, ScriptedTap& out) {
  const std::string problem = "--tap needs X,Y@FRAME (cell coordinates, FRAME 0 to " +
                              std::to_string(kMaxFrame) + "), not '" + Cut(text) + "'";
  std::string head, tail;
  if (!SplitAt(text, head, tail))
    return problem;
  const std::vector<std::string> parts = Split(head, ',');
  ScriptedTap t;
  if (parts.size() != 2 || !Parse(parts[0], t.x) || !Parse(parts[1], t.y) || !Parse(tail, t.frame) ||
      t.frame < 0 || t.frame > kMaxFrame)
    return problem;
  if (t.x < 0 || t.y < 0 || t.x >= 12 || t.y >= 12)
    return "--tap: cell (" + Cut(parts[0]) + ", " + Cut(parts[1]) + ") is outside any board (0 to 11), in '" +
           Cut(text) + "'";
  out = t;
  return {};
}

std::string ParseBooster(const std::string& text, ScriptedBooster& out) {
  // PressBoosters compares these with the names of the button objects, so spelling and case have
  // to match those exactly.
  static const std::vector<std::string> names{"Cut", "Finger", "FreeBombs", "Shake", "Switch"};
  const std::string problem =
      "--booster needs NAME@FRAME (NAME one of Cut, Finger, FreeBombs, Shake, Switch, "
      "FRAME 0 to " +
      std::to_string(kMaxFrame) + "), not '" + Cut(text) + "'";
  std::string head, tail;
  ScriptedBooster b;
  // The frame is checked before the name, so the message about an unknown booster appears only
  // when the rest of the flag is sound.
  if (!SplitAt(text, head, tail) || !Parse(tail, b.frame) || b.frame < 0 || b.frame > kMaxFrame)
    return problem;
  if (std::find(names.begin(), names.end(), head) == names.end())
    return "--booster: '" + Cut(head) + "' is not a booster (Cut, Finger, FreeBombs, Shake or Switch), in '" +
           Cut(text) + "'";
  b.name = head;
  out = b;
  return {};
}

// The size is half the visible height. One extra cell per direction leaves a margin of half a cell
// on each side: 9 cells give 10 * 0.7 * 0.5 = 3.5. The half width is converted to a height by the
// screen's aspect, and the larger value wins, so that the board fits both ways.
float RunnerCameraSize(int w, int h) {
  const float cell = 0.7f;
  const float halfHeight = (static_cast<float>(h) + 1.0f) * cell * 0.5f;
  const float halfWidth = (static_cast<float>(w) + 1.0f) * cell * 0.5f;
  const float aspect = static_cast<float>(kRunnerScreenHeight) / static_cast<float>(kRunnerScreenWidth);
  return std::max(halfHeight, halfWidth * aspect);
}

engine::Camera* AddRunnerCamera(int w, int h) {
  engine::TheInput().SetScreenSize(kRunnerScreenWidth, kRunnerScreenHeight);
  engine::SceneObject* object = engine::TheScene().CreateObject("Main Camera");
  // The board is centred on the origin.
  object->SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographicSize = RunnerCameraSize(w, h);
  // Scripted taps are aimed through this camera. Without a ControlAssistant, CellScreenPoint falls
  // back to the main camera.
  if (ControlAssistant* control = ControlAssistant::main.Get())
    control->controlCamera = camera;
  return camera;
}

ScriptedInput::ScriptedInput(std::vector<ScriptedSwap> swaps, std::vector<ScriptedDrag> drags,
                             std::vector<ScriptedTap> taps, std::vector<ScriptedBooster> boosters)
    : swaps_(std::move(swaps)), drags_(std::move(drags)), taps_(std::move(taps)),
      boosters_(std::move(boosters)), scene_(engine::TheScene()) {
  // The callback holds this object's address, so the object must stay where it is until the
  // destructor ends the watch. Chips are kept as Refs because one may be destroyed before
  // AfterStep looks at it.
  watcher_ = scene_.WatchCreations<Chip>([this](Chip& chip) { fresh_.emplace_back(&chip); });
  // The members are read here, as the parameters have been moved from. last_ becomes the frame of
  // the latest action; a tap is released one frame after its press, hence the + 1.
  for (const ScriptedTap& t : taps_)
    last_ = std::max(last_, t.frame + 1);
  for (const ScriptedBooster& b : boosters_)
    last_ = std::max(last_, PressFrame(b));
  for (const ScriptedSwap& s : swaps_)
    last_ = std::max(last_, s.frame);
  // Matches the release in FeedDrags: a drag at frame 30 with 10 steps is let go at frame 41.
  for (const ScriptedDrag& d : drags_)
    last_ = std::max(last_, d.frame + d.steps + 1);
}

// A scripted finger is finger 0.
void InputPointer::Press(PointerKind kind, engine::Vec2 at) {
  engine::Input& input = engine::TheInput();
  if (kind == PointerKind::Touch) {
    input.TouchDown(0, at);
    return;
  }
  // The mouse moves first, so that the button goes down at the new point and not where the pointer
  // was before.
  input.MouseMove(at);
  input.MouseButton(0, true);
}

void InputPointer::Move(PointerKind kind, engine::Vec2 to) {
  if (kind == PointerKind::Touch)
    engine::TheInput().TouchMove(0, to);
  else
    engine::TheInput().MouseMove(to);
}

// The mouse is already at the end point; the release only lifts the button.
void InputPointer::Release(PointerKind kind, engine::Vec2 at) {
  if (kind == PointerKind::Touch)
    engine::TheInput().TouchUp(0, at);
  else
    engine::TheInput().MouseButton(0, false);
}

// Works from the frame count alone and remembers nothing, so each count has to be passed exactly
// once: a skipped one could lose a press or a release, a repeated one would send it twice.
void ScriptedInput::FeedDrags(long stepped, PointerSink& pointer) const {
  for (const ScriptedDrag& d : drags_) {
    // Frames since the drag began: 0 presses, 1 to steps move, steps + 1 releases. For frame 30
    // and 10 steps that is a press at 30, moves from 31 to 40 and a release at 41.
    const long k = stepped - d.frame;
    if (k < 0 || k > d.steps + 1)
      continue;
    if (k == 0) {
      pointer.Press(d.kind, {d.sx, d.sy});
    } else if (k <= d.steps) {
      // Here k is between 1 and steps, so the divisor is not zero, and t reaches 1 on the last
      // move. With 10 steps, k = 5 is halfway.
      const float t = static_cast<float>(k) / static_cast<float>(d.steps);
      pointer.Move(d.kind, {d.sx + (d.ex - d.sx) * t, d.sy + (d.ey - d.sy) * t});
    } else {
      pointer.Release(d.kind, {d.ex, d.ey});
    }
  }
  for (const ScriptedTap& t : taps_) {
    const long k = stepped - t.frame;
    if (k != 0 && k != 1)
      continue;
    engine::Vec2 at;
    // Worked out afresh for the press and for the release, so each uses the cell's place on the
    // screen at that moment.
    if (!CellScreenPoint(t.x, t.y, at)) {
      engine::TheLog().Warning("--tap at frame " + std::to_string(t.frame) +
                               ": no board or camera to tap on");
      continue;
    }
    if (k == 0)
      pointer.Press(PointerKind::Mouse, at);
    else
      pointer.Release(PointerKind::Mouse, at);
  }
}

void ScriptedInput::PressBoosters(long stepped) const {
  for (const ScriptedBooster& b : boosters_) {
    if (PressFrame(b) != stepped)
      continue;
    const std::string flag =
        "--booster at frame " + std::to_string(b.frame) + ": the button \"" + b.name + "\"";
    BoosterButton* shown = nullptr;
    // Looked up in the frame of the press, so the button need not exist any earlier. If several
    // share the name, the last one found is used.
    for (BoosterButton* button : engine::TheScene().FindObjectsOfType<BoosterButton>())
      if (button->Object().Name() == b.name)
        shown = button;
    engine::Button* widget = shown ? shown->button.Get() : nullptr;
    // No such button, a button without its widget and one that cannot be pressed are treated
    // alike: a warning, and the run goes on.
    if (!widget || !widget->interactable) {
      engine::TheLog().Warning(flag + " is not shown");
      continue;
    }
    try {
      // An exception from the click is logged and goes no further, so the remaining boosters and
      // frames still run.
      widget->Click();
    } catch (const std::exception& e) {
      engine::TheLog().Error(flag + " failed: " + e.what());
    }
  }
}

void ScriptedInput::ApplySwaps(long stepped) const {
  for (const ScriptedSwap& s : swaps_) {
    if (s.frame != stepped)
      continue;
    const FieldAssistant* field = FieldAssistant::main.Get();
    // A missing board, slot or chip each ends in a null chip, and so in the one warning below.
    const Slot* slot = field ? field->GetSlot(s.x, s.y) : nullptr;
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (chip)
      AnimationAssistant::RequestSwap(*chip, s.side);
    else
      engine::TheLog().Warning("--swap at frame " + std::to_string(s.frame) + ": cell (" +
                               std::to_string(s.x) + ", " + std::to_string(s.y) + ") has no chip");
  }
}

// Uses the scene one last time, so the scene has to outlive this object; the runners create the
// runtime first.
ScriptedInput::~ScriptedInput() { scene_.StopWatching(watcher_); }

// Forgets the chips the board was built with, so that Created() reports just those that came
// afterwards.
void ScriptedInput::MarkBuilt() {
  fresh_.clear();
  built_ = true;
}

void ScriptedInput::MarkBuiltOnceTheBoardStands() {
  const SessionAssistant* session = SessionAssistant::main.Get();
  // Without the built_ test, a second call would throw away chips that are still waiting to be
  // counted. An eventCount above 0 is taken as the sign that the board stands.
  if (!built_ && session && session->eventCount > 0)
    MarkBuilt();
}

void ScriptedInput::AfterStep() {
  if (!built_) {
    MarkBuiltOnceTheBoardStands();
    return;
  }
  // A chip created and destroyed within the same step has an empty Ref by now and is not counted.
  for (const engine::Ref<Chip>& fresh : fresh_)
    if (const Chip* chip = fresh.Get())
      ++created_[KindName(*chip)];
  fresh_.clear();
}

// The total is the sum of the counts by kind; if nothing was created it is 0 beside an empty
// object.
nlohmann::ordered_json ScriptedInput::Created() const {
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  int total = 0;
  for (const auto& [kind, count] : created_) {
    kinds[kind] = count;
    total += count;
  }
  return {{"total", total}, {"byKind", kinds}};
}

} // namespace chipfall::app
