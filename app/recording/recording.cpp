/*
 * Turns a Recording into JSON and back, and plays its frames into an engine::Input.
 * RecordingToJson and FromJson mirror each other and have to agree on the keys and on the position
 * of each value in an event. WriteRecording lays the JSON out as text; ReadRecording parses a file
 * and turns the exceptions thrown on the way into an error message. ReplayFeed works on a
 * recording already in memory and looks frames up by number, keeping no position of its own.
 */
#include "app/recording/recording.hpp"

#include "app/state_dump.hpp"
#include "engine/core/printable_text.hpp"
#include "engine/runtime.hpp"
#include "game/text/language.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace chipfall::app {

namespace {

using json = nlohmann::ordered_json;
using Kind = engine::InputEvent::Kind;

// What a file calls each kind of event, in the order of the enumeration.
constexpr std::array<const char*, 10> kKindNames{"mouse",     "button", "finger-down", "finger-move",
                                                 "finger-up", "key",    "background",  "screen",
                                                 "safe-area", "dp"};
// EventToJson uses the kind's value as an index and EventFromJson casts the index back, so a
// name's place is its kind's value. The assertion compares the counts; it does not notice two
// names in the wrong order.
static_assert(kKindNames.size() == static_cast<size_t>(Kind::PixelsPerDp) + 1, "a name for every kind");
// The first word of a file, so that any other JSON is refused at once.
constexpr const char* kFormat = "chipfall-recording";
// FromJson accepts this number and no other. Keys it treats as optional, such as "safeArea", can
// be absent without a new number.
constexpr int kVersion = 1;

// Entry 0 is the kind's name and the values start at 1, in the order EventFromJson reads them, so
// the two switches have to change together. Finger 0 going down at (10, 20) becomes
// ["finger-down", 0, 10.0, 20.0].
json EventToJson(const engine::InputEvent& e) {
  json out = json::array({kKindNames[static_cast<size_t>(e.kind)]});
  switch (e.kind) {
  case Kind::MouseMove:
  case Kind::ScreenSize:
    out.push_back(e.at.x);
    out.push_back(e.at.y);
    break;
  case Kind::MouseButton:
    out.push_back(e.code);
    out.push_back(e.down);
    break;
  case Kind::TouchDown:
  case Kind::TouchMove:
  case Kind::TouchUp:
    out.push_back(e.code);
    out.push_back(e.at.x);
    out.push_back(e.at.y);
    break;
  case Kind::Key:
    out.push_back(e.code);
    break;
  case Kind::Background:
    out.push_back(e.down);
    break;
  case Kind::SafeArea:
    for (const float side : {e.insets.top, e.insets.right, e.insets.bottom, e.insets.left})
      out.push_back(side);
    break;
  case Kind::PixelsPerDp:
    out.push_back(e.at.x);
    break;
  }
  return out;
}

// The reader's faults are thrown as this, with what is wrong.
struct BadRecording {
  // May quote words from the file, which is why ReadRecording passes it through PrintableText.
  std::string what;
};

// Entries beyond those a kind needs are ignored; a missing or mistyped one throws BadRecording.
engine::InputEvent EventFromJson(const json& in) {
  if (!in.is_array() || in.empty() || !in[0].is_string())
    throw BadRecording{"an event is not [KIND, ...]"};
  const std::string name = in[0].get<std::string>();
  size_t kind = 0;
  // Running off the end of the table leaves kind equal to its size, which is the sign of an
  // unknown name and must be caught before the cast to Kind.
  while (kind < kKindNames.size() && name != kKindNames[kind])
    ++kind;
  if (kind == kKindNames.size())
    throw BadRecording{"an event of unknown kind '" + name + "'"};
  engine::InputEvent e;
  e.kind = static_cast<Kind>(kind);
  // The bound is checked before the index, since reading past the end of a const JSON array is
  // undefined.
  const auto number = [&](size_t i) {
    if (i >= in.size() || !in[i].is_number())
      throw BadRecording{"a '" + name + "' event lacks a number"};
    return in[i].get<double>();
  };
  // A button, a finger or a key: a small whole number (a wild one would not fit an int).
  const auto whole = [&](size_t i) {
    // A value with a fraction differs from its floor: 3.5 against 3 is refused, 3.0 passes. The
    // limit of 1e9 keeps the cast below the 2147483647 a 32-bit int can hold.
    const double v = number(i);
    if (v != std::floor(v) || std::fabs(v) > 1e9)
      throw BadRecording{"a '" + name + "' event's number is no small whole number"};
    return static_cast<int>(v);
  };
  const auto flag = [&](size_t i) {
    if (i >= in.size() || !in[i].is_boolean())
      throw BadRecording{"a '" + name + "' event lacks true or false"};
    return in[i].get<bool>();
  };
  switch (e.kind) {
  case Kind::MouseMove:
  case Kind::ScreenSize:
    e.at = {static_cast<float>(number(1)), static_cast<float>(number(2))};
    break;
  case Kind::MouseButton:
    e.code = whole(1);
    e.down = flag(2);
    break;
  case Kind::TouchDown:
  case Kind::TouchMove:
  case Kind::TouchUp:
    e.code = whole(1);
    e.at = {static_cast<float>(number(2)), static_cast<float>(number(3))};
    break;
  case Kind::Key:
    e.code = whole(1);
    break;
  case Kind::Background:
    e.down = flag(1);
    break;
  case Kind::SafeArea:
    // The braces fill the insets in declaration order, which has to match the top, right, bottom,
    // left order that EventToJson writes.
    e.insets = {static_cast<float>(number(1)), static_cast<float>(number(2)), static_cast<float>(number(3)),
                static_cast<float>(number(4))};
    break;
  case Kind::PixelsPerDp:
    e.at.x = static_cast<float>(number(1));
    break;
  }
  return e;
}

// The library's exception is translated here because ReadRecording reports a json::exception as
// "is not JSON", which would mislead for a well-formed file with one wrong value.
template <class T> T Field(const json& in, const char* key) {
  if (!in.contains(key))
    throw BadRecording{std::string("no \"") + key + "\""};
  try {
    return in.at(key).get<T>();
  } catch (const json::exception&) {
    throw BadRecording{std::string("\"") + key + "\" has the wrong type"};
  }
}

// The scripted swaps and booster presses are kept as their flags spell them.
std::string SwapText(const ScriptedSwap& s) {
  return std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::string(SideName(s.side)) + "@" +
         std::to_string(s.frame);
}

Recording FromJson(const json& in) {
  // The object test comes first, so that the key lookups run on an object. A version of another
  // type compares unequal and is refused like a wrong number.
  if (!in.is_object() || !in.contains(kFormat) || in.at(kFormat) != kVersion)
    throw BadRecording{std::string("not a recording of this version (no \"") + kFormat +
                       "\": " + std::to_string(kVersion) + ")"};
  Recording r;
  r.seed = Field<uint64_t>(in, "seed");
  r.debug = Field<bool>(in, "debug");
  const std::optional<Language> language = ParseLanguage(Field<std::string>(in, "language"));
  if (!language)
    throw BadRecording{"\"language\" is neither zh nor en"};
  r.language = *language;
  r.store = Field<std::map<std::string, int>>(in, "store");
  r.levelName = Field<std::string>(in, "levelName");
  r.levelText = Field<std::string>(in, "level");
  r.listNumber = Field<int>(in, "listNumber");
  r.playSeeds = Field<std::vector<uint64_t>>(in, "playSeeds");
  // A list with fewer than two entries makes the conversion throw, and Field reports that as the
  // wrong type.
  const auto screen = Field<std::array<int, 2>>(in, "screen");
  r.width = screen[0];
  r.height = screen[1];
  if (r.width < 1 || r.height < 1 || r.width > 16384 || r.height > 16384)
    throw BadRecording{"\"screen\" is not 1 to 16384 pixels each way"};
  // Files from before the safe area and the density were kept have neither.
  if (in.contains("safeArea")) {
    const auto safe = Field<std::array<float, 4>>(in, "safeArea");
    r.safeArea = {safe[0], safe[1], safe[2], safe[3]};
  }
  if (in.contains("dp"))
    r.pixelsPerDp = Field<float>(in, "dp");
  // These texts go through the parsers of the command line flags, so the same range checks apply
  // to a file. A swap reads like "3,4,Top@12".
  for (const std::string& text : Field<std::vector<std::string>>(in, "swaps")) {
    ScriptedSwap swap;
    if (std::string problem = ParseSwap(text, swap); !problem.empty())
      throw BadRecording{problem};
    r.swaps.push_back(swap);
  }
  for (const std::string& text : Field<std::vector<std::string>>(in, "boosters")) {
    ScriptedBooster booster;
    if (std::string problem = ParseBooster(text, booster); !problem.empty())
      throw BadRecording{problem};
    r.boosters.push_back(booster);
  }
  // A missing key becomes a null value, which fails the array test below, so both cases share one
  // message. The conditional yields a temporary, and binding it to the reference keeps it alive
  // for the loop.
  const json& frames = in.contains("frames") ? in.at("frames") : json();
  if (!frames.is_array())
    throw BadRecording{"no \"frames\" list"};
  for (const json& frame : frames) {
    // [DT, EVENT...]
    if (!frame.is_array() || frame.empty() || !frame[0].is_number())
      throw BadRecording{"a frame is not [DT, EVENT...]"};
    RecordedFrame f;
    f.dt = static_cast<float>(frame[0].get<double>());
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(f.dt >= 0.0f && f.dt <= 60.0f))
      throw BadRecording{"a frame's time step is not 0 to 60 seconds"};
    for (size_t i = 1; i < frame.size(); ++i)
      f.events.push_back(EventFromJson(frame[i]));
    r.frames.push_back(std::move(f));
  }
  return r;
}

} // namespace

// The ordered JSON type keeps the keys in the order they are set here, so that is also their order
// in the file. The reader looks them up by name and does not depend on it.
json RecordingToJson(const Recording& r) {
  json out = json::object();
  out[kFormat] = kVersion;
  out["seed"] = r.seed;
  out["debug"] = r.debug;
  out["language"] = LanguageCode(r.language);
  out["store"] = r.store;
  out["levelName"] = r.levelName;
  out["level"] = r.levelText;
  out["listNumber"] = r.listNumber;
  out["playSeeds"] = r.playSeeds;
  out["screen"] = {r.width, r.height};
  out["safeArea"] = {r.safeArea.top, r.safeArea.right, r.safeArea.bottom, r.safeArea.left};
  out["dp"] = r.pixelsPerDp;
  json swaps = json::array();
  for (const ScriptedSwap& s : r.swaps)
    swaps.push_back(SwapText(s));
  out["swaps"] = swaps;
  json boosters = json::array();
  // Spelled as ParseBooster reads it, for example "Shake@30".
  for (const ScriptedBooster& b : r.boosters)
    boosters.push_back(b.name + "@" + std::to_string(b.frame));
  out["boosters"] = boosters;
  json frames = json::array();
  for (const RecordedFrame& f : r.frames) {
    // A frame without events is still written, as [DT], because a frame's place in the list is its
    // number. The float widens to a double without loss and is printed with enough digits to read
    // back as the same step.
    json frame = json::array({f.dt});
    for (const engine::InputEvent& e : f.events)
      frame.push_back(EventToJson(e));
    frames.push_back(std::move(frame));
  }
  out["frames"] = std::move(frames);
  return out;
}

// Both kinds of exception end here, so a caller sees either a recording or an empty result with
// error filled in.
std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error) {
  std::string name = "'";
  name += engine::PrintableText(path.string());
  name += "'";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the recording " + name;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  try {
    return FromJson(json::parse(text.str()));
  } catch (const json::exception&) {
    error = "the recording " + name + " is not JSON";
  } catch (const BadRecording& bad) {
    error = "the recording " + name + " cannot be played: " + engine::PrintableText(bad.what);
  }
  return std::nullopt;
}

// The text is put together by hand but remains one JSON object: keys go through dump() for their
// quotes and escapes, and the comma is written before each entry but the first, so none trails.
bool WriteRecording(const Recording& recording, const std::string& path, std::string& error) {
  // One frame a line: a long play stays readable and its differences small.
  const json whole = RecordingToJson(recording);
  std::string text = "{\n";
  bool first = true;
  for (const auto& [key, value] : whole.items()) {
    if (!first)
      text += ",\n";
    first = false;
    text += "  ";
    text += json(key).dump();
    text += ": ";
    if (key != "frames") {
      text += value.dump();
      continue;
    }
    text += "[";
    for (size_t i = 0; i < value.size(); ++i) {
      // Only the first frame goes without a leading comma. With no frames the brackets enclose
      // just a line break, which is still an empty list.
      text += i ? ",\n    " : "\n    ";
      text += value[i].dump();
    }
    text += "\n  ]";
  }
  text += "\n}\n";
  return WriteOutput(text, path, "the recording", error);
}

// The range test precedes the cast, since a negative frame would turn into a huge index. Events
// are applied in the order they were recorded, and a frame that has none still returns true.
bool ReplayFeed::Feed(long frame, engine::Input& input) const {
  if (frame < 0 || frame >= Frames())
    return false;
  for (const engine::InputEvent& e : recording_.frames[static_cast<size_t>(frame)].events)
    input.Apply(e);
  return true;
}

// Outside the recorded frames there is no step to look up, so the runtime's fixed one is given.
float ReplayFeed::FrameTime(long frame) const {
  return frame >= 0 && frame < Frames() ? recording_.frames[static_cast<size_t>(frame)].dt
                                        : engine::Runtime::kFixedFrameTime;
}

} // namespace chipfall::app
