#pragma once

#include <string>

namespace engine {

// What the game may ask about the program that runs it.
struct AppInfo {
  std::string version = CHIPFALL_VERSION;
  // A development run (the authoring tools, or --dev on the command line).
  bool isEditor = false;
  // The player asked to leave the program; the window closes after this frame.
  bool quitRequested = false;
};

} // namespace engine
