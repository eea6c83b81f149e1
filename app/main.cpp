#include "app/commands.hpp"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintHelp() {
  std::puts("chipfall - a match-three puzzle game\n"
            "\n"
            "usage:\n"
            "  chipfall                      open the game window (first starter level)\n"
            "  chipfall play LEVEL.json      open the game window on that level\n"
            "  chipfall run LEVEL.json ...   play a level headless and dump its state as JSON\n"
            "  chipfall levels check FILE... validate level files\n"
            "  chipfall --version            print the version\n"
            "  chipfall --help               print this help\n"
            "\n"
            "run and play both take scripted input: --swap X,Y,SIDE@FRAME, --drag\n"
            "SX,SY,EX,EY@FRAME[+N] and --dump FILE|- (see docs/scenario-runner.md).\n"
            "See docs/ for the level format and the scenario runner's flags.");
}

} // namespace

int main(int argc, char** argv) {
  using chipfall::app::Args;
  Args rest(argv + (argc > 1 ? 2 : 1), argv + argc);
  if (argc < 2)
    return chipfall::app::PlayCommand({});
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    PrintHelp();
    return 0;
  }
  if (command == "--version") {
    std::printf("chipfall %s\n", CHIPFALL_VERSION);
    return 0;
  }
  if (command == "levels")
    return chipfall::app::LevelsCommand(rest);
  if (command == "run")
    return chipfall::app::RunCommand(rest);
  if (command == "play")
    return chipfall::app::PlayCommand(rest);
  std::fprintf(stderr, "chipfall: unknown command '%s' (try --help)\n", command.c_str());
  return 2;
}
