#pragma once

#include "engine/render/byte_lru.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_resample.hpp"
#include "engine/scene/handle.hpp"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The software renderer scales with per-pixel filtering and blending on every copy,
// which at phone resolution costs more than the frame has. So pictures that hold their
// size are resampled once to the pixel size they are drawn at (and turned by quarter
// turns), and then copied 1:1; a picture whose size changes from frame to frame (a zoom,
// a scale clip) is scaled by SDL until it holds still. Keyed by source texture,
// rectangle, size and orientation, in a cache bounded in bytes that drops the least
// recently drawn first.
class SdlResampledPictures {
public:
  SdlResampledPictures(SDL_Renderer* renderer, size_t capacityBytes);

  struct Picture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const Texture> source;
    bool opaque = false;
    long drawnAt = 0; // the frame that last drew it
  };
  struct Found {
    const Picture* picture = nullptr; // null: let SDL scale it this frame
    bool later = false;               // it is resampled in a later frame
  };

  // Starts a drawn frame: its number, and a fresh time for resampling.
  void BeginFrame(long frame);
  // The sprite drawn by the component `source` resampled to exactly w × h screen pixels
  // (after the turn). Not made this frame when the size is new to the component or the
  // frame has no resampling time left: then it is resampled later.
  Found For(HandleId source, const SpritePtr& sprite, IntRect src, int w, int h, Orientation turn);
  // Drops the pictures of textures that are gone, and the sizes of components that
  // stopped drawing a while before `frame`.
  void DropStale(long frame);
  // Drops every picture (the renderer lost its textures).
  void Clear() { pictures_.Clear(); }
  size_t Bytes() const { return pictures_.Bytes(); }

private:
  // Notes the size the component draws at now; true when it drew this size last time.
  bool Steady(HandleId source, uint64_t texture, int w, int h);

  struct Key {
    uint64_t texture;
    int x, y, w, h; // source rectangle
    int width, height;
    int orientation; // flipX | flipY << 1 | quarter turns << 2
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // The size a drawing component last drew one of its pictures at, and in which frame: a
  // picture is resampled only once it is drawn at the size of its previous frame.
  struct SizeSeen {
    uint32_t generation = 0; // of the component's handle
    uint64_t texture = 0;
    int w = 0, h = 0;
    long frame = -1;
  };
  SDL_Renderer* renderer_;
  ByteLru<Key, Picture, KeyHash> pictures_;
  // By the drawing component's handle slot, the pictures it drew lately (most draw one):
  // looked up for every sprite of every frame, so by index rather than by hash.
  std::vector<std::vector<SizeSeen>> sizes_;
  long frame_ = 0;
  // When this frame's resampling must stop, so that new sizes never cost a frame its
  // time; what is left is scaled by SDL this frame and resampled in a later one.
  std::chrono::steady_clock::time_point until_;
};

} // namespace engine
