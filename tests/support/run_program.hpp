#pragma once

#include <string>

namespace chipfall::testsupport {

struct ProgramRun {
  int exitCode = -1; // -1 when the program could not be started or did not exit normally
  std::string out;   // stdout, followed by stderr when the streams are merged
  std::string err;   // stderr, when kept apart
};

enum class Stderr {
  Separate, // stderr goes to ProgramRun::err
  Merged,   // stderr is folded into ProgramRun::out, in the order written
};

// Runs the real chipfall program built with the tests. `args` goes to the shell as it
// stands, so the caller quotes paths.
ProgramRun RunProgram(const std::string& args, Stderr stderrMode = Stderr::Separate);

} // namespace chipfall::testsupport
