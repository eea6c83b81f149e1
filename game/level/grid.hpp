#pragma once

#include "game/level/module.hpp"

#include <cassert>
#include <cstddef>
#include <vector>

namespace chipfall {

// A width x height array indexed [x, y] in board coordinates (x from the left, y from
// the bottom). Indices must lie on the grid; that is the caller's job (asserted).
template <class T> class Grid {
public:
  Grid() = default;
  Grid(int width, int height) : width_(width), height_(height), cells_(Size(width, height), T{}) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  typename std::vector<T>::reference operator()(int x, int y) {
    assert(Contains(x, y));
    return cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                  static_cast<std::size_t>(y)];
  }
  typename std::vector<T>::const_reference operator()(int x, int y) const {
    assert(Contains(x, y));
    return cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                  static_cast<std::size_t>(y)];
  }

private:
  static std::size_t Size(int w, int h) {
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

} // namespace chipfall
