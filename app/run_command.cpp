#include "app/commands.hpp"

#include <cstdio>

namespace chipfall::app {

int RunCommand(const Args&) {
  std::fputs("chipfall: 'run' is not available in this build yet\n", stderr);
  return 2;
}

} // namespace chipfall::app
