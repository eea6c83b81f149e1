#pragma once

#include "app/scenario_input.hpp"
#include "engine/input/input.hpp"
#include "game/text/string_table.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace chipfall::app {

// One stepped frame of a window play: the seconds it stepped and the input it read.
struct RecordedFrame {
  float dt = 0.0f;
  std::vector<engine::InputEvent> events;
};

// Everything a window play depends on (`chipfall play --record FILE`), so that
// `run --replay FILE` or `play --replay FILE` brings it to the same state frame for frame.
struct Recording {
  uint64_t seed = 1; // the runtime's
  bool debug = false;
  Language language = Language::Chinese;
  // The progress store as the play found it.
  std::map<std::string, int> store;
  // The level file the window opened on, as text, its file name and its place in the
  // level list (0: none); no level text when it opened on the list.
  std::string levelText;
  std::string levelName;
  int listNumber = 0;
  // The seeds each level start drew, in order.
  std::vector<uint64_t> playSeeds;
  int width = kRunnerScreenWidth;
  int height = kRunnerScreenHeight;
  engine::ScreenInsets safeArea;
  float pixelsPerDp = 1.0f;
  // Scripted input that does not pass through the window's events.
  std::vector<ScriptedSwap> swaps;
  std::vector<ScriptedBooster> boosters;
  std::vector<RecordedFrame> frames;
};

nlohmann::ordered_json RecordingToJson(const Recording& recording);
// The recording a file holds; none, with the reason in `error`, for a file that cannot be
// read or is no recording.
std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error);
bool WriteRecording(const Recording& recording, const std::string& path, std::string& error);

// Feeds a recording's frames to the input, one frame at a time.
class ReplayFeed {
public:
  explicit ReplayFeed(const Recording& recording) : recording_(recording) {}
  // Frame `frame`'s events into `input`; false past the last recorded frame.
  bool Feed(long frame, engine::Input& input) const;
  float FrameTime(long frame) const;
  long Frames() const { return static_cast<long>(recording_.frames.size()); }

private:
  const Recording& recording_;
};

} // namespace chipfall::app
