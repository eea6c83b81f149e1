#pragma once

#include "app/command_line.hpp"

namespace chipfall::app {

// The whole program: the words after its name, and the process exit code.
int Main(const Args& args);

// Each command gets the words after its name and returns the process exit code.
int LevelsCommand(const Args& args); // chipfall levels check FILE...
int RunCommand(const Args& args);    // chipfall run LEVEL.json ... (headless scenario runner)
int PlayCommand(const Args& args);   // chipfall play LEVEL.json ... (window)
int BotCommand(const Args& args);    // chipfall bot LEVEL.json... (plays each level many times)

// chipfall bot merge PART.json... (the parts of the shards of one run)
int BotMergeCommand(const Args& args);

// Parses the words of `run`, `play` or `bot`. Nothing when the command is done already, with
// `exitCode` saying how: 2 for a usage fault (the message and the usage are on stderr),
// 0 for --help (the help is on stdout).
std::optional<CommandOptions> ReadCommandLine(Command command, const Args& args, int& exitCode);

} // namespace chipfall::app
