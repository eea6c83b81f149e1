#include "engine/backend/sdl/sdl_resampled.hpp"

#include <algorithm>

namespace engine {

namespace {

// Time a frame may spend resampling new sizes (the first one is always made).
constexpr auto kResampleTimePerFrame = std::chrono::milliseconds(4);
// Frames a drawing component's last size is remembered after it stops drawing.
constexpr long kSizeKeepFrames = 120;
// A resampled picture no frame drew for longer than this is off the screen: it goes
// when a new one is made, so the menu's backdrop does not stay beside the board's.
constexpr long kUndrawnKeepFrames = 3;

} // namespace

size_t SdlResampledPictures::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.orientation})
    h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

SdlResampledPictures::SdlResampledPictures(SDL_Renderer* renderer, size_t capacityBytes)
    : renderer_(renderer), pictures_(capacityBytes, [](Picture& p) {
        if (p.texture)
          SDL_DestroyTexture(p.texture);
      }) {}

void SdlResampledPictures::BeginFrame(long frame) {
  frame_ = frame;
  until_ = std::chrono::steady_clock::time_point::max();
}

bool SdlResampledPictures::Steady(HandleId source, uint64_t texture, int w, int h) {
  if (source.slot >= sizes_.size())
    sizes_.resize(source.slot + 1);
  std::vector<SizeSeen>& drawn = sizes_[source.slot];
  auto seen = std::find_if(drawn.begin(), drawn.end(), [&](const SizeSeen& s) {
    return s.generation == source.generation && s.texture == texture;
  });
  if (seen == drawn.end())
    seen = drawn.insert(drawn.end(), SizeSeen{source.generation, texture});
  const bool steady = seen->w == w && seen->h == h && seen->frame >= 0;
  seen->w = w;
  seen->h = h;
  seen->frame = frame_;
  return steady;
}

SdlResampledPictures::Found SdlResampledPictures::For(HandleId source, const SpritePtr& sprite, IntRect src,
                                                      int w, int h, Orientation turn) {
  const TexturePtr& tex = sprite->texture;
  const bool steady = Steady(source, tex ? tex->id : 0, w, h);
  if (!tex || tex->width == 0 || tex->height == 0 || w <= 0 || h <= 0)
    return {};
  const Key key{tex->id, src.x, src.y, src.w,
                src.h,   w,     h,     (turn.flipX ? 1 : 0) | (turn.flipY ? 2 : 0) | turn.quarterTurns << 2};
  if (Picture* found = pictures_.Find(key)) {
    found->drawnAt = frame_;
    return {found->texture ? found : nullptr};
  }
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (bytes > pictures_.Capacity())
    return {};
  // What is scaled by SDL now is resampled in a later frame, so that one is drawn even
  // if the list does not change.
  if (!steady)
    return {nullptr, true};
  const auto now = std::chrono::steady_clock::now();
  if (now > until_)
    return {nullptr, true};
  // The first picture of a frame starts its clock, so one is always made.
  if (until_ == std::chrono::steady_clock::time_point::max())
    until_ = now + kResampleTimePerFrame;
  // Room first, so that the old pictures' memory can hold the new one.
  pictures_.EraseIf([this](const Key&, const Picture& p) { return frame_ - p.drawnAt > kUndrawnKeepFrames; });
  // The size asked for is on screen, after the turn; resample before turning, straight
  // into the texture's own pixels (a software renderer's texture is plain memory).
  const bool sideways = turn.quarterTurns % 2 == 1;
  Picture entry;
  entry.source = tex;
  entry.drawnAt = frame_;
  entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  bool made = false;
  if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0) {
    made = ResampleInto(*tex, src, sideways ? h : w, sideways ? w : h, turn, static_cast<uint32_t*>(pixels),
                        static_cast<size_t>(pitch) / 4, &entry.opaque);
    SDL_UnlockTexture(entry.texture);
  }
  if (!made && entry.texture) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (entry.texture)
    SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Picture* kept = pictures_.Put(key, entry, bytes);
  return {kept && kept->texture ? kept : nullptr};
}

void SdlResampledPictures::DropStale(long frame) {
  pictures_.EraseIf([](const Key&, const Picture& p) { return p.source.expired(); });
  for (std::vector<SizeSeen>& drawn : sizes_)
    std::erase_if(drawn, [frame](const SizeSeen& s) { return frame - s.frame > kSizeKeepFrames; });
}

} // namespace engine
