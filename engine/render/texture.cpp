/*
 * Makes textures whose pixels are either zeroed at once or left to a stored painter that runs on
 * first reading. Both ways draw their id from one atomic counter starting at 1, so a
 * default-constructed texture's 0 stays distinct.
 */
#include "engine/render/texture.hpp"

#include <atomic>

namespace engine {

namespace {
uint64_t NextId() {
  static std::atomic<uint64_t> nextId{1};
  return nextId++;
}
} // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width > 0 ? width : 0;
  texture->height = height > 0 ? height : 0;
  texture->pixels.assign(static_cast<size_t>(texture->width) * texture->height * 4, 0);
  texture->id = NextId();
  return texture;
}

std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, std::string name, Painter painter) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width > 0 ? width : 0;
  texture->height = height > 0 ? height : 0;
  texture->painter_ = std::move(painter);
  texture->id = NextId();
  return texture;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  // The acquire load pairs with the release store below: a reader that sees true also sees the
  // finished pixels.
  if (!painter_ || painted_.load(std::memory_order_acquire))
    return pixels;
  std::call_once(paintOnce_, [this] {
    // If the painter throws, call_once stays unfinished and a later reader tries again.
    std::vector<uint8_t> made = painter_();
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (made.size() != bytes)
      made.assign(bytes, 0);
    pixels = std::move(made);
    painted_.store(true, std::memory_order_release);
  });
  return pixels;
}

} // namespace engine
