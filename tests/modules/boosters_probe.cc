// Compiled on its own by the module-order tests (CMakeLists.txt) as code of the session
// module: the session's own headers compile; the boosters are above it, so including a
// booster's header (CHIPFALL_BACK_EDGE) must fail the build. With the boosters' own macro
// as well (CHIPFALL_MODULE_BOOSTERS), it is the boosters' code, and their headers compile.
#include "game/session/session_assistant.hpp"
#if defined(CHIPFALL_BACK_EDGE) || defined(CHIPFALL_MODULE_BOOSTERS)
#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_cut.hpp"
#endif

int SessionModuleProbe() { return chipfall::SessionAssistant::scoreC; }
