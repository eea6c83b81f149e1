/*
 * Translates sorting layers to names and back through one table indexed by layer value, so its
 * entries must stay in the order of the SortingLayer enum.
 */
#include "engine/render/renderer.hpp"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kSortingLayerCount> kNames = {"Background", "Default",    "Chips",
                                                                     "Effects",    "Foreground", "UI"};
}

int SortingLayerFromName(std::string_view name) {
  for (int i = 0; i < kSortingLayerCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name)
      return i;
  return kLayerDefault;
}

std::string_view SortingLayerName(int layer) {
  // Checked before indexing; an out-of-range layer reads as the default.
  if (layer < 0 || layer >= kSortingLayerCount)
    return kNames[kLayerDefault];
  return kNames[static_cast<size_t>(layer)];
}

} // namespace engine
