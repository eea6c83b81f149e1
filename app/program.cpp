/*
 * Routes the words of the command line to a command and turns the outcome into an exit code: 0 for
 * success, 1 for a failure while working, 2 for a command line that cannot be used. Main wraps
 * Dispatch, which picks the command by the first word and hands on the rest; help and version are
 * answered here through PrintOut. ReadCommandLine goes the other way: a command calls it with its
 * own words to get checked options, or the code to exit with.
 */
#include "app/commands.hpp"

#include "app/output_file.hpp"
#include "engine/core/printable_text.hpp"

#include <cstdio>
#include <exception>

namespace chipfall::app {

namespace {

// Standard output that cannot be written (a full disk, a closed pipe) fails the command.
int PrintOut(const std::string& text) {
  // fputs may only fill the buffer, so a full disk can show up as late as the flush; both results
  // are checked.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "chipfall: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

int PrintHelp() {
  return PrintOut("chipfall - a match-three puzzle game\n"
                  "\n"
                  "usage:\n"
                  "  chipfall                      open the game window (the level list)\n"
                  "  chipfall play LEVEL.json      open the game window on that level\n"
                  "  chipfall run LEVEL.json ...   play a level headless and dump its state as JSON\n"
                  "  chipfall levels check FILE... validate level files\n"
                  "  chipfall levels list          the level files of the level list\n"
                  "  chipfall bot LEVEL.json...    play each level many times with a bot and report\n"
                  "                                how hard it is (`chipfall bot --help`)\n"
                  "  chipfall --version            print the version\n"
                  "  chipfall --help               print this help\n"
                  "\n"
                  "run and play both take scripted input: --swap X,Y,SIDE@FRAME, --drag\n"
                  "SX,SY,EX,EY@FRAME[+N] and --dump FILE|-; `chipfall run --help` and\n"
                  "`chipfall play --help` list each command's flags. See docs/ for the level\n"
                  "format and the scenario runner.\n");
}

} // namespace

// An empty result means the command is over and exitCode says how: 2 after bad words or a refused
// path, PrintOut's 0 or 1 after help. When options come back, exitCode is left as the caller set
// it.
std::optional<CommandOptions> ReadCommandLine(Command command, const Args& args, int& exitCode) {
  std::string error;
  std::optional<CommandOptions> options = ParseCommandLine(command, args, error);
  if (!options) {
    // The message quotes the words given, which may hold anything.
    std::fprintf(stderr, "chipfall %s: %s\n%s", CommandName(command), engine::PrintableText(error).c_str(),
                 Usage(command).c_str());
    exitCode = 2;
    return std::nullopt;
  }
  if (options->help) {
    exitCode = PrintOut(Help(command));
    return std::nullopt;
  }
  // Kept in a named local because the table below stores pointers; the temporary that string()
  // returns would be gone before the loop reads it.
  const std::string record = options->record.string();
  const std::pair<const char*, const std::string*> outputs[] = {{"--dump", &options->dump},
                                                                {"--screenshot", &options->screenshot},
                                                                {"--json", &options->bot.json},
                                                                {"--replay", &options->bot.replay},
                                                                {"--record", &record}};
  for (const auto& [flag, path] : outputs) {
    // An empty path is a flag that was not given, and "-" names no file, so neither is checked.
    if (path->empty() || *path == "-")
      continue;
    if (const std::string refused = RefusedOutputPath(*path); !refused.empty()) {
      std::fprintf(stderr, "chipfall %s: %s %s\n", CommandName(command), flag, refused.c_str());
      exitCode = 2;
      return std::nullopt;
    }
  }
  return options;
}

namespace {

int Dispatch(const Args& args) {
  if (args.empty())
    return PlayCommand({});
  const std::string& command = args[0];
  // The empty case has returned above, so begin() + 1 is valid; a single word leaves rest empty.
  const Args rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    return PrintHelp();
  }
  if (command == "--version")
    return PrintOut(std::string("chipfall ") + CHIPFALL_VERSION + "\n");
  if (command == "levels")
    return LevelsCommand(rest);
  if (command == "run")
    return RunCommand(rest);
  if (command == "play")
    return PlayCommand(rest);
  if (command == "bot")
    return BotCommand(rest);
  std::fprintf(stderr, "chipfall: unknown command '%s' (try --help)\n",
               engine::PrintableText(command).c_str());
  return 2;
}

} // namespace

int Main(const Args& args) {
  // The last stop for a fault no command caught: a message and a failed exit, not an abort.
  try {
    return Dispatch(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chipfall: stopped by an error: %s\n", engine::PrintableText(e.what()).c_str());
    return 1;
  }
}

} // namespace chipfall::app
