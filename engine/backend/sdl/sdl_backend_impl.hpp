#pragma once

// What the backend's parts share: the window and its renderer, the caches of what it
// draws, and what is kept from one frame to the next. Nothing outside the backend
// includes it.

#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_backend.hpp"
#include "engine/backend/sdl/sdl_resampled.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/backend/sdl/sdl_textures.hpp"

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {

struct SdlBackend::Impl {
  SdlOptions options;
  SDL_Window* window = nullptr;
  SDL_Surface* canvas = nullptr; // offscreen: the software renderer draws here
  SDL_Renderer* renderer = nullptr;
  bool prescale = false; // on for software renderers: pictures are resampled
  bool ttf = false;
  // Made once the renderer is.
  std::unique_ptr<SdlTextureCache> textures;
  std::unique_ptr<SdlResampledPictures> resampled;
  std::unique_ptr<SdlTextCache> text;
  std::unique_ptr<SdlAudio> audio;

  // The last frame drawn, to skip one that would look the same.
  RenderList last;
  bool redraw = true; // the window needs a fresh picture whatever the list says
  // Where this frame let SDL scale a picture that is resampled later: the next frame
  // draws there again even if its list does not change.
  SDL_Rect pending{};
  long frame = 0;
  long drawn = 0;
  long partlyDrawn = 0;
  // A line's triangle strip, kept to save allocating one each frame.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // The last pushed mouse event, for the motion's relative step and button state, and
  // the last pushed finger's point.
  int pushedX = 0, pushedY = 0;
  bool pushedHeld = false;
  float pushedFingerX = 0.0f, pushedFingerY = 0.0f;

  ~Impl();

  // The drawable size in pixels (the options' size before there is a renderer).
  SDL_Point OutputSize() const;
  int Width() const { return OutputSize().x; }
  int Height() const { return OutputSize().y; }
  // Drawable pixels per window point; 1 offscreen.
  Vec2 PixelsPerPoint() const;
  // The text cache; null when text is off.
  SdlTextCache* Text() const { return ttf ? text.get() : nullptr; }
  // Every texture goes (the renderer lost them); they are made again when next drawn.
  void DropTextures();
};

} // namespace engine
