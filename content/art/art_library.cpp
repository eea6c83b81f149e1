#include "content/art/art_library.hpp"

#include "content/art/painters.hpp"
#include "content/measure_only.hpp"

namespace chipfall::content {

namespace {

// The sprite a recipe makes, with its size and shape known now and its pixels painted
// by the recipe when they are first read (a backend drawing it): a headless run or a
// page that never shows a picture never paints it.
engine::SpritePtr Deferred(const art::Recipe& recipe) {
  engine::SpritePtr measured;
  {
    const MeasureOnly measuring;
    measured = recipe();
  }
  if (!measured || !measured->texture)
    return measured;
  auto sprite = std::make_shared<engine::Sprite>(*measured);
  const engine::TexturePtr& shape = measured->texture;
  sprite->texture = engine::Texture::CreateDeferred(shape->width, shape->height, shape->name, [recipe] {
    const engine::SpritePtr painted = recipe();
    return painted && painted->texture ? painted->texture->Pixels() : std::vector<uint8_t>{};
  });
  return sprite;
}

} // namespace

ArtLibrary::ArtLibrary() {
  art::PaintChips(recipes_);
  art::PaintBoard(recipes_);
  art::PaintEffects(recipes_);
  art::PaintInterface(recipes_);
  art::PaintBoosters(recipes_);
  art::PaintDrops(recipes_);
}

ArtLibrary ArtLibrary::Paint() {
  ArtLibrary lib;
  for (const auto& [name, recipe] : lib.recipes_)
    lib.painted_[name] = recipe();
  return lib;
}

const ArtLibrary& ArtLibrary::Get() {
  static const ArtLibrary library;
  return library;
}

engine::SpritePtr ArtLibrary::Sprite(const std::string& name) const {
  const std::lock_guard hold(*lock_);
  if (const auto it = painted_.find(name); it != painted_.end())
    return it->second;
  const auto recipe = recipes_.find(name);
  if (recipe == recipes_.end())
    return nullptr;
  return painted_[name] = Deferred(recipe->second);
}

void ArtLibrary::PaintAll(const std::atomic<bool>* stop) const {
  for (const auto& [name, recipe] : recipes_) {
    if (stop && *stop)
      return;
    if (const engine::SpritePtr sprite = Sprite(name); sprite && sprite->texture)
      sprite->texture->Pixels();
  }
}

std::vector<std::string> ArtLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : recipes_)
    out.push_back(name);
  return out;
}

const std::vector<std::string>& ArtLibrary::ColorNames() {
  static const std::vector<std::string> names = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
  return names;
}

// Rows follow the order of ColorNames, so id 3 is yellow; ids such as -1 or 6 give light grey.
engine::Color ArtLibrary::ChipColor(int id) {
  // Brighter cousins of the game's chip colours, chosen to stay apart in hue and value.
  static const engine::Color colors[6] = {
      {0.93f, 0.27f, 0.3f, 1.0f},  {0.33f, 0.8f, 0.32f, 1.0f}, {0.25f, 0.55f, 0.98f, 1.0f},
      {0.99f, 0.83f, 0.22f, 1.0f}, {0.7f, 0.38f, 0.92f, 1.0f}, {1.0f, 0.56f, 0.16f, 1.0f},
  };
  return id >= 0 && id < 6 ? colors[id] : engine::Color{0.8f, 0.8f, 0.8f, 1.0f};
}

} // namespace chipfall::content
