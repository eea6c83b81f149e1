#pragma once

// Needs the SDL backend's fonts; include it only where CHIPFALL_HAS_SDL is defined.

#include "engine/backend/sdl/font_files.hpp"
#include "engine/core/data_folder.hpp"

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace chipfall::testsupport {

// The fonts the window draws with, so that a text's box is as wide as its pixels.
class Fonts {
public:
  Fonts() : files_(engine::FindFontFiles(engine::GameDataFolder())) { ready_ = TTF_Init() == 0; }
  ~Fonts() {
    for (auto& [key, font] : open_)
      if (font)
        TTF_CloseFont(font);
    if (ready_)
      TTF_Quit();
  }
  // Width and height of one line as the backend renders it; none without a font.
  std::optional<std::pair<int, int>> Size(const std::string& text, int pixels, bool bold) {
    bool cjk = false;
    for (const unsigned char c : text)
      cjk = cjk || c >= 0x80;
    const std::string& path = cjk ? files_.cjk : (bold ? files_.latinBold : files_.latin);
    TTF_Font*& font = open_[path + "@" + std::to_string(pixels) + (bold ? "b" : "")];
    if (!font && ready_ && !path.empty()) {
      font = TTF_OpenFont(path.c_str(), pixels);
      if (font && cjk && bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
      return std::nullopt;
    return std::pair{w, h};
  }

private:
  engine::FontFiles files_;
  bool ready_ = false;
  std::map<std::string, TTF_Font*> open_;
};

} // namespace chipfall::testsupport
