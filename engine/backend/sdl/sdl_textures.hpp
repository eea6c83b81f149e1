#pragma once

#include "engine/render/sprite.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// The renderer's copy of each picture, made when it is first drawn and kept while the
// picture lives.
class SdlTextureCache {
public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureCache() { Clear(); }
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Texture> source;
    bool opaque = false; // every pixel of the picture has full alpha
  };
  // The sprite's picture (which must be there) as a texture; null when the picture is
  // empty or the renderer could not make it (not tried again).
  const Entry* For(const SpritePtr& sprite);
  // Drops the textures of pictures that are gone.
  void DropExpired();
  // Drops every texture (the renderer lost them).
  void Clear();

private:
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> entries_; // by the picture's id
};

} // namespace engine
