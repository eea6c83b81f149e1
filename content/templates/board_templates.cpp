/*
 * Builds the template objects a board is made from and puts them in the catalogue's cItems: cell,
 * wall, block, jelly, exit, drop item, two crush effects and the coloured chips.
 * RegisterBoardTemplates is the entry point; the helpers above it create a template in the
 * catalogue's own scene, list it, then add its sprite, clips and game components. Names carry the
 * links: one string can pick a template, its picture and its clip, so a rename has to reach the
 * art as well.
 */
#include "content/templates/board_templates.hpp"

#include "content/art/art_library.hpp"
#include "content/templates/self_destruct.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/drop_items.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_generator.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/board/wall.hpp"
#include "game/chips/color_bomb.hpp"
#include "game/chips/cross_bomb.hpp"
#include "game/chips/drop_item.hpp"
#include "game/chips/simple_bomb.hpp"
#include "game/chips/simple_chip.hpp"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace chipfall::content {

namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::WrapMode;

// Levels a blocker or jelly layer can have in a level file.
constexpr int kMaxLayerLevel = 9;
// Levels the art paints; higher levels wear the top picture.
constexpr int kBlockArtLevels = 5;
constexpr int kJellyArtLevels = 3;

// A name with no picture trips the assert during registration, not when the object is first used.
// With NDEBUG defined the check is gone and the null pointer is passed on.
engine::SpritePtr Art(const std::string& name) {
  engine::SpritePtr sprite = ArtLibrary::Get().Sprite(name);
  assert(sprite && "missing art");
  return sprite;
}

// The pictures of levels 1..kMaxLayerLevel, the top painted level repeated above it.
std::vector<engine::SpritePtr> LevelSprites(const std::string& prefix, int painted) {
  // Level n sits at index n - 1. With "Jelly_" and 3 painted levels, min(level, 3) gives Jelly_1,
  // Jelly_2, then Jelly_3 for levels 3 to 9: nine entries. `painted` must be at least 1, or the
  // names would ask for a level 0 picture.
  std::vector<engine::SpritePtr> out;
  for (int level = 1; level <= kMaxLayerLevel; ++level)
    out.push_back(Art(prefix + std::to_string(std::min(level, painted))));
  return out;
}

// Lists the template while it is still bare; the caller fills it in through the returned pointer.
engine::SceneObject* NewTemplate(ContentAssistant& catalogue, const std::string& name) {
  engine::SceneObject* t = catalogue.Object().GetScene().CreateTemplate(name);
  catalogue.cItems.push_back({t});
  return t;
}

engine::SpriteRenderer* AddSprite(engine::SceneObject& o, engine::SpritePtr sprite, int layer, int order) {
  auto* sr = o.AddComponent<engine::SpriteRenderer>(std::move(sprite));
  sr->sortingLayer = layer;
  sr->sortingOrder = order;
  return sr;
}

// A clip that scales the object from `from` through `peak` to `to`.
engine::AnimationClipPtr ScaleClip(const std::string& name, float length, WrapMode wrap, float from,
                                   float peak, float to) {
  // The peak falls at 40% of the length: "ColorBump", 0.4 s long, reaches 1.6 at 0.16 s and
  // shrinks to 0 over the remaining 0.24 s.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrapMode = wrap;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{from, from, 1.0f})
      .Key(length * 0.4f, engine::Vec3{peak, peak, 1.0f})
      .Key(length, engine::Vec3{to, to, 1.0f});
  return clip;
}

// The hint: the chip pulses in brightness, one cycle every 0.8 seconds.
engine::AnimationClipPtr FlashingClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Flashing";
  clip->length = 0.8f;
  clip->wrapMode = WrapMode::Loop;
  // The first and last keys are equal, so the loop restarts without a jump in brightness.
  clip->AddTrack(AnimProperty::Alpha).Key(0.0f, 1.0f).Key(0.4f, 0.45f).Key(0.8f, 1.0f);
  return clip;
}

// A ring that grows and fades, then the object removes itself.
void AddCrushEffect(ContentAssistant& catalogue, const std::string& name) {
  engine::SceneObject* t = NewTemplate(catalogue, name);
  AddSprite(*t, Art(name), engine::kLayerEffects, 0);
  auto* animation = t->AddComponent<engine::Animation>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  // Clip, fade and SelfDestruct share one length, so alpha reaches 0 just as the object's time is
  // up; a longer clip would be cut off while still visible.
  clip->length = kCrushEffectLifetime;
  clip->wrapMode = WrapMode::ClampForever;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{0.6f, 0.6f, 1.0f})
      .Key(kCrushEffectLifetime, engine::Vec3{1.4f, 1.4f, 1.0f});
  clip->AddTrack(AnimProperty::Alpha).Key(0.0f, 1.0f).Key(kCrushEffectLifetime, 0.0f);
  animation->AddClip(clip);
  t->AddComponent<SelfDestruct>(kCrushEffectLifetime);
}

// Builds one kind in one colour. The template name joins kind and colour directly, while the art
// name puts an underscore between them.
void AddChip(ContentAssistant& catalogue, ChipType kind, int colourId, const std::string& colourName) {
  const std::string kindName(ChipTypeName(kind));
  engine::SceneObject* t = NewTemplate(catalogue, kindName + colourName);
  auto* chip = t->AddComponent<Chip>();
  chip->id = colourId;
  chip->powerId = PowerId(kind);
  // Art names: the plain chip's start with "Chip"; the colour bomb carries its colour's
  // shape in its centre.
  const std::string art = (kind == ChipType::SimpleChip ? std::string("Chip") : kindName) + "_" + colourName;
  AddSprite(*t, Art(art), engine::kLayerChips, 0);
  t->AddComponent<engine::CircleCollider2D>(0.32f);
  auto* animation = t->AddComponent<engine::Animation>();
  // The clips wait to be started; otherwise a new chip could begin to flash or shrink by itself.
  animation->playAutomatically = false;
  animation->AddClip(FlashingClip());
  // The destruction clips the kinds play before the chip goes.
  animation->AddClip(ScaleClip("Minimizing", 0.2f, WrapMode::ClampForever, 1.0f, 1.1f, 0.0f));
  // Like "Minimizing", the bumps end at scale 0, so nothing of the chip is left to see at the last
  // key; they differ in length and in how far they swell first.
  animation->AddClip(ScaleClip("SimpleBump", 0.3f, WrapMode::ClampForever, 1.0f, 1.5f, 0.0f));
  animation->AddClip(ScaleClip("CrossBump", 0.3f, WrapMode::ClampForever, 1.0f, 1.4f, 0.0f));
  animation->AddClip(ScaleClip("ColorBump", 0.4f, WrapMode::ClampForever, 1.0f, 1.6f, 0.0f));
  switch (kind) {
  case ChipType::SimpleChip:
    t->AddComponent<SimpleChip>();
    break;
  case ChipType::SimpleBomb:
    t->AddComponent<SimpleBomb>();
    break;
  case ChipType::CrossBomb:
    t->AddComponent<CrossBomb>();
    break;
  case ChipType::ColorBomb: {
    auto* bomb = t->AddComponent<ColorBomb>();
    // The same id indexes FieldAssistant's chipTypes and Chip::colors, so the two lists must keep
    // the same order and colours must be at least as long.
    bomb->color = Chip::colors[static_cast<size_t>(colourId)];
    break;
  }
  // These add no behaviour component: the registration loop passes just the four kinds above, and
  // AddDropItem builds the drop item.
  case ChipType::None:
  case ChipType::DropItem:
    break;
  }
}

// A Drop level's item: a chip record of no colour with its own picture, which swells a
// little and fades as it leaves at an exit.
void AddDropItem(ContentAssistant& catalogue) {
  // The name has no colour suffix, since there is a single item template for the whole board.
  engine::SceneObject* t = NewTemplate(catalogue, std::string(ChipTypeName(ChipType::DropItem)));
  auto* chip = t->AddComponent<Chip>();
  chip->id = kDropItemColourId;
  chip->powerId = PowerId(ChipType::DropItem);
  AddSprite(*t, Art("DropItem"), engine::kLayerChips, 0);
  t->AddComponent<engine::CircleCollider2D>(0.32f);
  auto* animation = t->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(FlashingClip());
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "ItemDown";
  clip->length = 0.25f;
  clip->wrapMode = WrapMode::ClampForever;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{1.0f, 1.0f, 1.0f})
      .Key(0.25f, engine::Vec3{1.25f, 1.25f, 1.0f});
  // Swelling and fading both end at 0.25 s, the clip's length; a change to one number needs the
  // others changed too.
  clip->AddTrack(AnimProperty::Alpha).Key(0.0f, 1.0f).Key(0.25f, 0.0f);
  animation->AddClip(clip);
  t->AddComponent<DropItem>();
}

} // namespace

void RegisterBoardTemplates(ContentAssistant& catalogue) {
  {
    // The four parts of a cell, in the order they find each other on creation.
    engine::SceneObject* t = NewTemplate(catalogue, "SlotEmpty");
    t->AddComponent<Slot>()->gravity = true;
    t->AddComponent<SlotForChip>();
    t->AddComponent<SlotGravity>();
    t->AddComponent<SlotGenerator>();
    // Order 1 on the background layer leaves the exit's picture, at order 2, above the cell's.
    AddSprite(*t, Art("Slot"), engine::kLayerBackground, 1);
  }
  {
    engine::SceneObject* t = NewTemplate(catalogue, "Wall");
    t->AddComponent<Wall>();
    // On the chips layer a chip has order 0, a block 5 and a wall 10, so a block covers the chip
    // in its cell and a wall covers both.
    AddSprite(*t, Art("Wall"), engine::kLayerChips, 10);
  }
  {
    engine::SceneObject* t = NewTemplate(catalogue, "Block");
    auto* block = t->AddComponent<Block>();
    block->sprites = LevelSprites("Block_", kBlockArtLevels);
    // Starts with the level 1 picture; front() is valid because LevelSprites returns
    // kMaxLayerLevel entries.
    AddSprite(*t, block->sprites.front(), engine::kLayerChips, 5);
    auto* animation = t->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    // Unlike the chips' clips this one returns to scale 1, so a block that is still standing
    // afterwards has its full size.
    animation->AddClip(ScaleClip("BlockCrush", 0.3f, WrapMode::Once, 1.0f, 1.15f, 1.0f));
  }
  {
    engine::SceneObject* t = NewTemplate(catalogue, "Jelly");
    auto* jelly = t->AddComponent<Jelly>();
    jelly->sprites = LevelSprites("Jelly_", kJellyArtLevels);
    AddSprite(*t, jelly->sprites.front(), engine::kLayerDefault, 0);
  }
  {
    engine::SceneObject* t = NewTemplate(catalogue, "Exit");
    // Only a picture: the template carries no game component.
    AddSprite(*t, Art("Exit"), engine::kLayerBackground, 2);
  }
  AddDropItem(catalogue);
  AddCrushEffect(catalogue, "BlockCrush");
  AddCrushEffect(catalogue, "JellyCrush");

  // A default-made FieldAssistant, used only to read its colour names. A name's position becomes
  // its colour id, so reordering chipTypes renumbers the colours; with six names and four kinds
  // the loop adds 24 chips.
  const FieldAssistant defaults;
  for (int id = 0; id < static_cast<int>(defaults.chipTypes.size()); ++id)
    for (ChipType kind :
         {ChipType::SimpleChip, ChipType::SimpleBomb, ChipType::CrossBomb, ChipType::ColorBomb})
      AddChip(catalogue, kind, id, defaults.chipTypes[static_cast<size_t>(id)]);
}

} // namespace chipfall::content
