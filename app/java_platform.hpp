#pragma once

#include <string>

namespace chipfall::app {

// Gives the game a Java VM for its platform bridge. With `embedded` (chipfall play --jvm)
// a VM is started in this process with the Java service on its class path
// ($CHIPFALL_SERVICE_JAR, else the data folder's java/chipfall_service.jar of an installed
// game, else the jar the build made); false, with the reason, when it cannot be. Without,
// a VM already running in the process is used if there is one, and otherwise the game
// plays on its simulated platform (true).
bool StartJavaPlatform(bool embedded, std::string& error);

} // namespace chipfall::app
