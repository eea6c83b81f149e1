#include "content/art/art_library.hpp"

#include "content/art/painters.hpp"

namespace chipfall::content {

struct ArtPainter {
  static void Fill(ArtLibrary& lib) {
    art::PaintChips(lib.sprites_);
    art::PaintBoard(lib.sprites_);
    art::PaintEffects(lib.sprites_);
    art::PaintInterface(lib.sprites_);
  }
};

ArtLibrary ArtLibrary::Paint() {
  ArtLibrary lib;
  ArtPainter::Fill(lib);
  return lib;
}

const ArtLibrary& ArtLibrary::Get() {
  static const ArtLibrary library = Paint();
  return library;
}

engine::SpritePtr ArtLibrary::Sprite(const std::string& name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> ArtLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, sprite] : sprites_)
    out.push_back(name);
  return out;
}

const std::vector<std::string>& ArtLibrary::ColorNames() {
  static const std::vector<std::string> names = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
  return names;
}

engine::Color ArtLibrary::ChipColor(int id) {
  // Brighter cousins of the game's chip colours, chosen to stay apart in hue and value.
  static const engine::Color colors[6] = {
      {0.93f, 0.27f, 0.3f, 1.0f},  {0.33f, 0.8f, 0.32f, 1.0f}, {0.25f, 0.55f, 0.98f, 1.0f},
      {0.99f, 0.83f, 0.22f, 1.0f}, {0.7f, 0.38f, 0.92f, 1.0f}, {1.0f, 0.56f, 0.16f, 1.0f},
  };
  return id >= 0 && id < 6 ? colors[id] : engine::Color{0.8f, 0.8f, 0.8f, 1.0f};
}

} // namespace chipfall::content
