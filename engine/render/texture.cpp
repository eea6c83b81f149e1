/*
 * Creates zero-filled, fully transparent textures, treating negative sizes as zero and drawing ids
 * from an atomic counter that starts at 1.
 */
#include "engine/render/texture.hpp"

#include <atomic>

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  static std::atomic<uint64_t> nextId{1};
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width > 0 ? width : 0;
  texture->height = height > 0 ? height : 0;
  // Widening first keeps the product out of int arithmetic.
  texture->pixels.assign(static_cast<size_t>(texture->width) * texture->height * 4, 0);
  texture->id = nextId++;
  return texture;
}

} // namespace engine
