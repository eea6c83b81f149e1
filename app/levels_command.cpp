/*
 * Checks level files by loading each one and dropping the result, so a file passes when the loader
 * does not throw. A bad file does not stop the loop; the exit code sums up the whole list.
 */
#include "app/commands.hpp"

#include "content/level_file.hpp"
#include "engine/core/printable_text.hpp"

#include <cstdio>
#include <exception>

namespace chipfall::app {

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs("usage: chipfall levels check FILE...\n"
             "  Checks level files. Prints 'OK FILE' on stdout for each valid file and one\n"
             "  error line on stderr for each bad one. Exits 0 when all are valid, 1 when\n"
             "  any is not, 2 on a usage error.\n",
             to);
}

} // namespace

int LevelsCommand(const Args& args) {
  // Asked-for help goes to stdout with code 0; the same text after a usage fault goes to stderr
  // with code 2.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    PrintUsage(stdout);
    return 0;
  }
  if (args.empty() || args[0] != "check") {
    if (!args.empty())
      std::fprintf(stderr, "chipfall levels: unknown subcommand '%s'\n",
                   engine::PrintableText(args[0]).c_str());
    PrintUsage(stderr);
    return 2;
  }
  if (args.size() < 2) {
    std::fputs("chipfall levels check: no files given\n", stderr);
    PrintUsage(stderr);
    return 2;
  }
  bool allValid = true;
  for (size_t i = 1; i < args.size(); i++) {
    try {
      content::LoadLevelFile(args[i]);
      std::printf("OK %s\n", engine::PrintableText(args[i]).c_str());
    } catch (const content::LevelFileError& e) {
      allValid = false;
      // Flushing first keeps the OK and error lines in file order when both streams end up in the
      // same place.
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception& e) {
      // Not expected from the loader; still reported as a bad file, never a crash.
      allValid = false;
      std::fflush(stdout);
      // A general exception need not name the file, so the path is put in front.
      std::fprintf(stderr, "%s: %s\n", engine::PrintableText(args[i]).c_str(),
                   engine::PrintableText(e.what()).c_str());
    }
  }
  // The verdict is the output; a lost one (a full disk, a closed pipe) is no pass.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // ferror also catches a write that failed earlier in the loop, which the last flush alone
    // might not report.
    std::fputs("chipfall levels check: cannot write to standard output\n", stderr);
    return 1;
  }
  return allValid ? 0 : 1;
}

} // namespace chipfall::app
