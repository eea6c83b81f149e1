#pragma once

// The headers of game/platform/ are for this module and the modules that link it; the build
// gives their code CHIPFALL_MODULE_PLATFORM. A module that reaches one without that link
// goes against the module order of docs/architecture.md.
#ifndef CHIPFALL_MODULE_PLATFORM
#error "game/platform/ is not a dependency of this module: see the module order in docs/architecture.md"
#endif
