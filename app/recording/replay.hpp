#pragma once

#include "app/recording/recording.hpp"
#include "app/scenario.hpp"

#include <optional>

namespace engine {
class Runtime;
}

namespace chipfall::app {

// The level a recording opened on; none when it opened on the level list. Throws
// content::LevelFileError for a level text that does not read.
std::optional<LevelProfile> RecordedLevel(const Recording& recording);

// Readies the current runtime as the recorded window play found it (its progress, in
// memory only, its language, the seeds its plays drew, its screen, a development run or
// not) and builds the window's scene on its level or its list (BuildPlayScene).
void StartRecordedScene(engine::Runtime& runtime, const Recording& recording, const LevelProfile* level);

// `chipfall run --replay FILE`: the recording played headless, frame for frame (at most
// --frames of them), to the state the window's --dump would have written.
ScenarioResult ReplayRecording(const CommandOptions& options);

} // namespace chipfall::app
