#pragma once

#include "engine/scene/component.hpp"

#include <string_view>

namespace engine {

// Drawing layers, back to front. Within a layer, a higher order draws later (on top).
// "Foreground" lifts a single object above the board (a chip picked by a booster).
enum SortingLayer : int {
  kLayerBackground = 0,
  kLayerDefault = 1,
  kLayerChips = 2,
  kLayerEffects = 3,
  kLayerForeground = 4,
  kLayerUI = 5,
};
inline constexpr int kSortingLayerCount = 6;

// The layer of that name; an unknown name gives the default layer.
int SortingLayerFromName(std::string_view name);
std::string_view SortingLayerName(int layer);

// Base of everything drawn in the world: where it sorts.
class Renderer : public Component {
public:
  int sortingLayer = kLayerDefault;
  int sortingOrder = 0;

  void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayerFromName(name); }
  std::string_view SortingLayerName() const { return engine::SortingLayerName(sortingLayer); }

protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;
};

} // namespace engine
