#pragma once

#include "app/recording/recording.hpp"
#include "app/scenario.hpp"
#include "game/level/level_profile.hpp"

#include <optional>

namespace engine {
class Runtime;
}

namespace chipfall::app {

// A recording and the level it opened on (none: it opened on the level list).
struct RecordedPlay {
  Recording recording;
  std::optional<LevelProfile> level;
};
// The play a recording file holds; none, with the reason in `error`, for a file that is
// no recording or whose level does not read.
std::optional<RecordedPlay> LoadRecordedPlay(const std::filesystem::path& path, std::string& error);

// Readies the current runtime as the recorded window play found it (its progress, in
// memory only, its language, the seeds its plays drew, its screen, a development run or
// not) and builds the window's scene on its level or its list (BuildPlayScene).
void StartRecordedScene(engine::Runtime& runtime, const Recording& recording, const LevelProfile* level);

// `chipfall run --replay FILE`: the recording played headless, frame for frame (at most
// --frames of them), to the state the window's --dump would have written.
ScenarioResult ReplayRecording(const CommandOptions& options);

} // namespace chipfall::app
