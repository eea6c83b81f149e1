#pragma once

#include <string>
#include <vector>

namespace chipfall::app {

using Args = std::vector<std::string>;

// Each command gets the words after its name and returns the process exit code.
int LevelsCommand(const Args& args); // chipfall levels check FILE...
int RunCommand(const Args& args);    // chipfall run LEVEL.json ... (headless scenario runner)
int PlayCommand(const Args& args);   // chipfall play LEVEL.json ... (window)

} // namespace chipfall::app
