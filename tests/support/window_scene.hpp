#pragma once

#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "tests/support/test_scene.hpp"

#include <cstdint>

namespace chipfall::testsupport {

// The game's scene with the window's pages and the level list of content/levels, its
// progress kept in memory, one frame stepped so that the pages are ready.
class WindowScene : public TestScene {
public:
  explicit WindowScene(uint64_t seed) : TestScene(seed) {
    rt.store.OpenInMemory();
    content::InterfaceOptions options;
    options.levelFolder = content::DefaultLevelFolder();
    content::BuildInterface(rt.scene, options);
    Step();
  }
};

} // namespace chipfall::testsupport
