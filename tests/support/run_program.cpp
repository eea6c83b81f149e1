/*
 * Runs the tested program through the shell and gathers its exit code and output: stdout comes
 * through a pipe, and stderr either joins it or goes to a temporary file that is read back and
 * deleted afterwards.
 */
#include "tests/support/run_program.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace chipfall::testsupport {

namespace {

std::string ReadAll(FILE* stream) {
  std::string text;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), stream)) > 0)
    text.append(buffer.data(), n);
  return text;
}

} // namespace

ProgramRun RunProgram(const std::string& args, Stderr stderrMode) {
  ProgramRun run;
  std::string errPath;
  std::string redirect = " 2>&1";
  if (stderrMode == Stderr::Separate) {
    // A file of its own per run, so tests running side by side never share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "chipfall_stderr_XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
      return run;
    // mkstemp has already created the file and filled in its name; the shell reopens it by that
    // name.
    close(fd);
    errPath = pattern;
    redirect = " 2>\"" + errPath + "\"";
  }
  const std::string command = std::string("\"") + CHIPFALL_BINARY + "\" " + args + redirect;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // Read to the end before pclose waits, or a program with much output could block on a full
    // pipe.
    run.out = ReadAll(pipe);
    const int status = pclose(pipe);
    // The wait status packs the exit code, so an exit with 2 must be unpacked to give 2.
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (!errPath.empty()) {
    std::ifstream in(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(errPath, ignored);
  }
  return run;
}

} // namespace chipfall::testsupport
