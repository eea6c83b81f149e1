#include "app/commands.hpp"

#include <cstdio>

namespace chipfall::app {

int PlayCommand(const Args&) {
  std::fputs("chipfall: 'play' is not available in this build yet\n", stderr);
  return 2;
}

} // namespace chipfall::app
