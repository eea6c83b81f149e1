#pragma once

#include "engine/backend/sdl/font_files.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

namespace engine {

// Renders text lines into white textures (tinted when drawn) and keeps them while they
// are in use. Text with CJK characters uses the CJK font, other text the Latin ones.
class SdlTextCache {
public:
  SdlTextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  // Null texture when the text cannot be drawn (no font, or one that does not open:
  // logged once).
  Line Get(const std::string& text, int pixels, bool bold);
  // Drops lines not used for a while; call once a frame.
  void EndFrame();
  // Drops every line (the renderer lost its textures).
  void Clear();

private:
  TTF_Font* Font(bool cjk, int pixels, bool bold);

  struct Entry {
    Line line;
    long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  FontFiles files_;
  std::unordered_map<std::string, Entry> lines_;
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0; // the size it is set to
    bool tried = false;
  };
  Face faces_[4]; // Latin, Latin bold, CJK, CJK bold

  long frame_ = 0;
  bool warned_ = false;
};

} // namespace engine
