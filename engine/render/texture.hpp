#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory: row 0 is the top row, alpha is straight (not
// premultiplied). Each texture gets a unique id at creation so a backend can cache its
// own copy; pixels are not expected to change once the texture is shared.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels; // width * height * 4 bytes
  uint64_t id = 0;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

  uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};
using TexturePtr = std::shared_ptr<const Texture>;

} // namespace engine
