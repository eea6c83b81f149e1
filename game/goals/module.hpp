#pragma once

// The headers of game/goals/ are for this module and the modules that link it; the build
// gives their code CHIPFALL_MODULE_GOALS. A module that reaches one without that link
// goes against the module order of docs/architecture.md.
#ifndef CHIPFALL_MODULE_GOALS
#error "game/goals/ is not a dependency of this module: see the module order in docs/architecture.md"
#endif
