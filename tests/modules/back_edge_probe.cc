// Compiled on its own by the module-order tests (CMakeLists.txt) as code of the chips
// module: the board is below it, so its headers compile; the session is above it, so
// including the session's header (CHIPFALL_BACK_EDGE) must fail the build.
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/chips/chip_kind.hpp"
#ifdef CHIPFALL_BACK_EDGE
#include "game/session/session_assistant.hpp"
#endif

int ChipsModuleProbe() { return chipfall::SessionState::scoreC; }
