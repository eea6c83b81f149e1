/*
 * Uploads a picture's RGBA bytes to the renderer on first use and finds the result by the
 * picture's id afterwards. Entries hold the picture weakly, so the cache never keeps one alive;
 * DropExpired frees the textures left behind, and Clear frees them all.
 */
#include "engine/backend/sdl/sdl_textures.hpp"

#include "engine/render/texture_resample.hpp"

#include <vector>

namespace engine {

const SdlTextureCache::Entry* SdlTextureCache::For(const SpritePtr& sprite) {
  const TexturePtr& tex = sprite->texture;
  if (!tex || tex->width == 0 || tex->height == 0)
    return nullptr;
  // An entry with a null texture records a failed upload, which stops the conversion below from
  // running again each frame.
  if (auto it = entries_.find(tex->id); it != entries_.end())
    return it->second.texture ? &it->second : nullptr;
  // Uploaded as ARGB8888, the canvas's own format, so software copies need no conversion.
  std::vector<uint32_t> argb(static_cast<size_t>(tex->width) * tex->height);
  const uint8_t* pixels = tex->Pixels().data();
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = pixels + i * 4;
    // Bytes 10 20 30 FF (hex) become the word FF102030.
    argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
              static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  const bool opaque = IsOpaque(*tex);
  // References into an unordered_map survive rehashing, so the returned pointer holds until
  // DropExpired or Clear erases the entry.
  Entry& entry = entries_[tex->id];
  entry = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex->width,
                             tex->height),
           tex, opaque};
  if (!entry.texture)
    return nullptr;
  SDL_UpdateTexture(entry.texture, nullptr, argb.data(), tex->width * 4);
  // Blended even when opaque: a sprite's colour may fade it.
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return &entry;
}

void SdlTextureCache::DropExpired() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlTextureCache::Clear() {
  for (auto& [id, entry] : entries_)
    if (entry.texture)
      SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

} // namespace engine
