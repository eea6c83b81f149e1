#include "engine/backend/sdl/sdl_text.hpp"

#include "engine/backend/sdl/sdl_file_reader.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

// True when the UTF-8 text holds a character from the CJK blocks onwards (U+2E80 up).
bool HasCjk(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // A stray continuation byte counts as length 1 and yields at most 7, so it never passes for
    // CJK. Bytes E4 B8 AD give 4, 0x38 and 0x2D, joined to 0x4E2D, which does.
    int n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    uint32_t cp = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    if (cp >= 0x2E80)
      return true;
    i += static_cast<size_t>(n);
  }
  return false;
}

} // namespace

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : lines_)
    SDL_DestroyTexture(entry.line.texture);
  for (Face& face : faces_)
    if (face.font)
      TTF_CloseFont(face.font);
}

TTF_Font* SdlTextCache::Font(bool cjk, int pixels, bool bold) {
  // One face per file and style, set to each size as it is needed: a face opened per
  // size would keep its own copy of the font's tables, some hundred kilobytes each.
  Face& face = faces_[(cjk ? 2 : 0) | (bold ? 1 : 0)];
  if (!face.tried) {
    face.tried = true;
    const std::string& path = cjk ? files_.cjk : (bold ? files_.latinBold : files_.latin);
    // Opened as the data files are, so that a font shipped in an Android app's assets opens.
    SDL_RWops* file = path.empty() ? nullptr : SdlFileReader::Open(path);
    face.font = file ? TTF_OpenFontRW(file, 1, pixels) : nullptr;
    face.pixels = pixels;
    if (face.font && bold && cjk)
      TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    if (!face.font && !path.empty() && !warned_) {
      warned_ = true;
      TheLog().Error("text cannot be drawn: cannot open the font " + path + " (" + TTF_GetError() + ")");
    }
  }
  if (face.font && face.pixels != pixels) {
    if (TTF_SetFontSize(face.font, pixels) != 0)
      return nullptr;
    face.pixels = pixels;
  }
  return face.font;
}

SdlTextCache::Line SdlTextCache::Get(const std::string& text, int pixels, bool bold) {
  if (text.empty() || pixels < 1)
    return {};
  // Capped before the key is built, so sizes 400 and 500 share one entry.
  pixels = pixels > 400 ? 400 : pixels;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixels);
  key += bold ? 'b' : 'r';
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* font = Font(HasCjk(text), pixels, bold)) {
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
      entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.line.w = surface->w;
      entry.line.h = surface->h;
      SDL_FreeSurface(surface);
      if (entry.line.texture)
        SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Failures are cached as well, with a null texture, until evicted.
  lines_[key] = entry;
  return entry.line;
}

void SdlTextCache::Clear() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture)
      SDL_DestroyTexture(entry.line.texture);
  lines_.clear();
}

void SdlTextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0)
    return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used at frame 60 survives the sweep at 120 (difference 60) and goes at 180.
    if (frame_ - it->second.lastUsed > 60) {
      SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace engine
