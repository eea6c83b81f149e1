#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

#include <vector>

namespace engine {

// A polyline of world points (or points local to its object when useWorldSpace is
// false), drawn as a strip whose width and colour run from the start values to the end
// values along the line. Widths are world units.
class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;

  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < PositionCount())
      positions[static_cast<size_t>(index)] = p;
  }
};

} // namespace engine
