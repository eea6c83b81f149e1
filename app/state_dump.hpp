#pragma once

#include "app/scenario_input.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace chipfall::app {

// The current game state as the runner dumps it (see docs/scenario-runner.md). The
// sounds and log lines are passed in, as only the runner knows what happened so far.
nlohmann::ordered_json DumpState(const nlohmann::ordered_json& sounds, const nlohmann::ordered_json& log);

// The state as text: two-space indents, floats rounded, so that equal runs give equal bytes.
std::string StateText(const nlohmann::ordered_json& state);

// Writes text to `to`: "-" is standard output, anything else a file. False, with error
// saying why (`what` names the text there: "the state"), when it cannot be written.
bool WriteOutput(const std::string& text, const std::string& to, const std::string& what, std::string& error);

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

} // namespace chipfall::app
