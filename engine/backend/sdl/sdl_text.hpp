#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Renders text lines into white textures (tinted when drawn) and keeps them while they
// are in use. Latin text uses DejaVu Sans; text with CJK characters uses WenQuanYi
// Micro Hei.
class SdlTextCache {
public:
  explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  // Null texture when the text cannot be drawn (no font found): logged once.
  Line Get(const std::string& text, int pixels, bool bold);
  // Drops lines not used for a while; call once a frame.
  void EndFrame();

private:
  TTF_Font* Font(bool cjk, int pixels, bool bold);

  struct Entry {
    Line line;
    long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> lines_;
  std::unordered_map<uint64_t, TTF_Font*> fonts_;
  long frame_ = 0;
  bool warned_ = false;
};

} // namespace engine
