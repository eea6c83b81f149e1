#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory: row 0 is the top row, alpha is straight (not
// premultiplied). Each texture gets a unique id at creation so a backend can cache its
// own copy; pixels are not expected to change once the texture is shared.
//
// A texture may be made with its size only and painted when its pixels are first read
// (Pixels()), so a program that never draws it, such as a headless run, never pays for
// the painting. Readers of a shared texture go through Pixels(); `pixels` itself is for
// the code that fills a texture it has just made.
struct Texture {
  using Painter = std::function<std::vector<uint8_t>()>;

  std::string name;
  int width = 0;
  int height = 0;
  // width * height * 4 bytes; a deferred texture's stay empty until Pixels() paints them
  // (the one write to a shared texture, made once under a lock).
  mutable std::vector<uint8_t> pixels;
  uint64_t id = 0;

  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // A texture of that size whose pixels the painter makes on first reading (it must
  // give width * height * 4 bytes; anything else leaves the picture clear).
  static std::shared_ptr<Texture> CreateDeferred(int width, int height, std::string name, Painter painter);

  // The pixels, painted now if this is their first reading. Safe from any thread.
  const std::vector<uint8_t>& Pixels() const;
  // False while a deferred texture has not been painted yet.
  bool Painted() const { return !painter_ || painted_.load(std::memory_order_acquire); }

  uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const {
    return Pixels().data() + (static_cast<size_t>(y) * width + x) * 4;
  }

private:
  Painter painter_;
  mutable std::once_flag paintOnce_;
  mutable std::atomic<bool> painted_{false};
};
using TexturePtr = std::shared_ptr<const Texture>;

} // namespace engine
