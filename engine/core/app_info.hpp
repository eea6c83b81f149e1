#pragma once

#include <string>

namespace engine {

// What the game may ask about the program that runs it.
struct AppInfo {
  std::string version = CHIPFALL_VERSION;
  // A development run (--debug on the command line): the debug overlay, every level
  // unlocked.
  bool isEditor = false;
  // The device's model name as the platform reports it ("iPad8,1"); empty on a desktop.
  std::string deviceModel;
  // The player asked to leave the program; the window closes after this frame.
  bool quitRequested = false;
};

} // namespace engine
