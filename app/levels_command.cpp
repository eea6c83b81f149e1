/*
 * Checks level files by loading each one, or prints the level files found in the game's data
 * folder. LevelsCommand chooses by the first argument. A run that gets as far as its results ends
 * in Flushed, so the exit code also tells whether the output could be written.
 */
#include "app/commands.hpp"

#include "content/level_file.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/core/printable_text.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

namespace chipfall::app {

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs("usage: chipfall levels check FILE...\n"
             "       chipfall levels list\n"
             "  check: checks level files. Prints 'OK FILE' on stdout for each valid file and\n"
             "  one error line on stderr for each bad one. Exits 0 when all are valid, 1 when\n"
             "  any is not, 2 on a usage error.\n"
             "  list: prints the level files of the level list, one a line, in its order;\n"
             "  exits 1 when the game's data cannot be found or holds no level.\n",
             to);
}

// Flushes standard output; a lost verdict or list (a full disk, a closed pipe) is no pass.
bool Flushed(const char* command) {
  // Output to stdout may sit in a buffer, so a write error can first show at the flush; ferror
  // also catches one left by an earlier write, which a later flush that succeeds would not report.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return true;
  std::fprintf(stderr, "chipfall levels %s: cannot write to standard output\n", command);
  return false;
}

int ListLevels() {
  const engine::DataFolder data = engine::GameDataFolder();
  if (!data.Found()) {
    std::fprintf(stderr, "chipfall levels list: %s\n", engine::PrintableText(data.Problem()).c_str());
    return 1;
  }
  std::vector<std::filesystem::path> files;
  try {
    files = content::ListLevelFiles(data.found / "levels");
  } catch (const content::LevelFileError& e) {
    std::fprintf(stderr, "chipfall levels list: %s\n", e.what());
    return 1;
  }
  if (files.empty()) {
    std::fprintf(stderr, "chipfall levels list: no level files (*.json) in %s\n",
                 engine::PrintableText((data.found / "levels").string()).c_str());
    return 1;
  }
  for (const auto& file : files)
    std::printf("%s\n", engine::PrintableText(file.string()).c_str());
  return Flushed("list") ? 0 : 1;
}

} // namespace

int LevelsCommand(const Args& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    PrintUsage(stdout);
    return Flushed("--help") ? 0 : 1;
  }
  if (args.size() == 1 && args[0] == "list")
    return ListLevels();
  if (args.empty() || args[0] != "check") {
    if (!args.empty())
      std::fprintf(stderr, "chipfall levels: unknown subcommand '%s'\n",
                   engine::PrintableText(args[0]).c_str());
    PrintUsage(stderr);
    return 2;
  }
  // args[0] is the word check itself, so a file to check needs at least two arguments.
  if (args.size() < 2) {
    std::fputs("chipfall levels check: no files given\n", stderr);
    PrintUsage(stderr);
    return 2;
  }
  bool allValid = true;
  // A bad file does not end the loop. With three files of which the second is bad, the first and
  // third still get their OK line, the second gets an error, and the exit code is 1.
  for (size_t i = 1; i < args.size(); i++) {
    try {
      content::LoadLevelFile(args[i]);
      std::printf("OK %s\n", engine::PrintableText(args[i]).c_str());
    } catch (const content::LevelFileError& e) {
      allValid = false;
      // Pushes out the OK lines still buffered, so that they come before this error when both
      // streams go to the same place.
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception& e) {
      // Not expected from the loader; still reported as a bad file, never a crash.
      allValid = false;
      std::fflush(stdout);
      std::fprintf(stderr, "%s: %s\n", engine::PrintableText(args[i]).c_str(),
                   engine::PrintableText(e.what()).c_str());
    }
  }
  // Comes before the verdict: even when all files are valid, lost OK lines make the exit code 1.
  if (!Flushed("check"))
    return 1;
  return allValid ? 0 : 1;
}

} // namespace chipfall::app
