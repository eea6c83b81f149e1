#pragma once

#include "content/scenario_input.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chipfall::content {

// What `chipfall run` does: which level, which seed, how many frames, where the dump goes.
struct ScenarioOptions {
  std::filesystem::path level;
  uint64_t seed = 1;
  int frames = 300;
  // "-" for standard output, else a file path; empty for no dump.
  std::string dump = "-";

  // ---- Scripted input (content/scenario_input.hpp) ----
  std::vector<ScriptedSwap> swaps;
  std::vector<ScriptedDrag> drags;
  // Run until the board has been at rest for kQuietSeconds after the last scripted
  // input; frames is then the cap (kQuietFrameCap unless --frames was given).
  bool untilQuiet = false;
  bool framesGiven = false;
};

// A command line that cannot be run; exitCode is 2 for usage faults.
struct ScenarioUsageError {
  std::string message;
};

// Reads the words after `run`. Flags are a table (name, takes a value, handler), so new
// ones (--swap, --drag, --until-quiet) slot in beside the others.
std::optional<ScenarioOptions> ParseScenarioArgs(const std::vector<std::string>& args,
                                                 ScenarioUsageError& error);

// The current game state as the runner dumps it (see docs/scenario-runner.md). The
// sounds and log lines are passed in, as only the runner knows what happened so far.
nlohmann::ordered_json DumpState(const nlohmann::ordered_json& sounds, const nlohmann::ordered_json& log);

// The result of a run: the final state, or the loader's message for a bad level file.
struct ScenarioResult {
  int exitCode = 0;
  std::string error;
  nlohmann::ordered_json state;
};

// Builds the scene in a fresh runtime with the seed, loads the level, builds its board
// through the session and the board builder, steps the frames (1/60 s each) and returns
// the state. Runs entirely headless.
ScenarioResult RunScenario(const ScenarioOptions& options);

// The state as text: two-space indents, floats rounded, so that equal runs give equal bytes.
std::string StateText(const nlohmann::ordered_json& state);

} // namespace chipfall::content
