#include "app/commands.hpp"

#include <cstdio>

namespace chipfall::app {

int LevelsCommand(const Args&) {
  std::fputs("chipfall: 'levels' is not available in this build yet\n", stderr);
  return 2;
}

} // namespace chipfall::app
