#pragma once

#include "content/scenario_input.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chipfall::content {

// What `chipfall run` and `chipfall play` both take: the scripted input
// (content/scenario_input.hpp) and where the state goes at the end.
struct ScriptOptions {
  std::vector<ScriptedSwap> swaps;
  std::vector<ScriptedDrag> drags;
  // "-" for standard output, else a file path; empty for no dump.
  std::string dump;
};

// Applies one of the shared flags (--swap, --drag, --dump) with its value. Nothing when
// `name` is none of them; else the error message, empty when the value is accepted.
std::optional<std::string> ApplyScriptFlag(const std::string& name, const std::string& value,
                                           ScriptOptions& options);
// Reads a shared flag at args[i], written "--swap V" or "--swap=V", and moves i onto its
// value. False when args[i] is none of them; error then stays as it was. True when it is
// one, with error set when its value is missing or bad.
bool ReadScriptFlag(const std::vector<std::string>& args, size_t& i, ScriptOptions& options,
                    std::string& error);

// What `chipfall run` does: which level, which seed, how many frames, the scripted
// input and where the dump goes (standard output unless --dump says otherwise).
struct ScenarioOptions : ScriptOptions {
  ScenarioOptions() { dump = "-"; }

  std::filesystem::path level;
  uint64_t seed = 1;
  int frames = 300;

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

// Writes the state's text to `dump`: "-" is standard output, anything else a file. False,
// with error saying why, when the file cannot be written.
bool WriteState(const nlohmann::ordered_json& state, const std::string& dump, std::string& error);

// Collects, for the current runtime, what the dump lists besides the board: every log
// line from its construction on, and at the end the sounds played and the chips created.
class RunRecorder {
public:
  RunRecorder();
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // The dump of the current state (DumpState) with the one-shot sounds played so far
  // and, under "created", the input's tally.
  nlohmann::ordered_json State(const ScriptedInput& input) const;

private:
  nlohmann::ordered_json log_ = nlohmann::ordered_json::array();
  engine::Log::Token token_ = 0;
};

} // namespace chipfall::content
