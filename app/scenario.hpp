#pragma once

#include "app/command_line.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Runtime;
}

namespace chipfall {
class LevelProfile;
}

namespace chipfall::app {

// The frames `chipfall run` steps when --frames does not say.
inline constexpr int kRunFrames = 300;

// The result of a run: the final state, or the loader's message for a bad level file.
struct ScenarioResult {
  int exitCode = 0;
  std::string error;
  nlohmann::ordered_json state;
};

// The runner's start of a level in a fresh runtime: the scene, the level's board built
// through the session and the board builder, play started, and the camera of the run.
// The profile becomes LevelProfile::main; the caller resets it when done.
void StartRunnerLevel(engine::Runtime& runtime, const LevelProfile& profile);

// What `chipfall run` does: builds the scene in a fresh runtime with the seed, loads the
// level, builds its board through the session and the board builder, steps the frames
// (1/60 s each) with the scripted input and returns the state. Runs entirely headless;
// the dump and the window's flags are not its business.
ScenarioResult RunScenario(const CommandOptions& options);

} // namespace chipfall::app
