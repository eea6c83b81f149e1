#include "app/commands.hpp"

#ifdef CHIPFALL_HAS_SDL
// On Android (and other platforms where SDL starts the program) this makes main SDL_main.
#include <SDL.h>
#endif

int main(int argc, char* argv[]) { return chipfall::app::Main({argv + 1, argv + argc}); }
