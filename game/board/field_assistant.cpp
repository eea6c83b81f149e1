#include "game/board/field_assistant.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/activity.hpp"
#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/board/wall.hpp"
#include "game/level/level_profile.hpp"
#include "game/level/messages.hpp"
#include "game/level/utils.hpp"

#include <optional>
#include <stdexcept>
#include <vector>

namespace chipfall {

namespace {

ContentAssistant& Content() {
  ContentAssistant* content = ContentAssistant::main.Get();
  if (!content)
    throw std::runtime_error("the board needs a content catalogue, and there is none");
  return *content;
}

std::string Coords(int x, int y) { return std::to_string(x) + "x" + std::to_string(y); }

// Visits the cells of a w x h board column by column from the left, each column from the
// bottom: the order every build step goes in.
template <class F> void EachCell(int w, int h, F&& visit) {
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      visit(x, y);
}

// Names a new board object, puts it under parent and gives back its part T. A template
// without that part is a fault of the content.
template <class T>
T* Install(engine::SceneObject* obj, const char* templateName, const char* partName, const std::string& name,
           engine::SceneObject* parent) {
  obj->SetName(name);
  obj->SetParent(parent, true);
  T* part = obj->GetComponent<T>();
  if (!part)
    throw std::runtime_error(std::string("the template \"") + templateName + "\" has no " + partName);
  return part;
}

// A layer of a cell (jelly, blocker): made from its template where the cell stands and
// kept under the cell's object.
template <class T> T* PutOnCell(Slot& slot, const char* templateName, const std::string& name) {
  engine::SceneObject* obj = Content().GetItem(templateName);
  obj->SetPosition(slot.Object().Position());
  return Install<T>(obj, templateName, templateName, name, &slot.Object());
}

} // namespace

void FieldAssistant::OnCreate() { main = this; }

int FieldAssistant::width() {
  const FieldAssistant* fa = main.Get();
  return fa && fa->field ? fa->field->width : 0;
}

int FieldAssistant::height() {
  const FieldAssistant* fa = main.Get();
  return fa && fa->field ? fa->field->height : 0;
}

engine::Vec3 FieldAssistant::SlotPosition(float x, float y) const {
  const float w = field ? static_cast<float>(field->width) : 0.0f;
  const float h = field ? static_cast<float>(field->height) : 0.0f;
  return {(x - (w - 1.0f) / 2.0f) * slotoffset, (y - (h - 1.0f) / 2.0f) * slotoffset, 0.0f};
}

void FieldAssistant::CreateField(Field f) {
  if (!LevelProfile::main) {
    // Nothing to build from: keep the board that is there rather than leave none.
    World().log.Error("CreateField: there is no current level to build");
    return;
  }
  RemoveField();
  field = std::make_shared<Field>(std::move(f));
  CopyProfile(*LevelProfile::main, *field);
  SessionState::Reset();
  GenerateSlots();
  GenerateJelly();
  GenerateBlocks();
  GenerateWalls();
  GenerateExits();
  dropSchedule.Reset(LevelProfile::main.get());
  GenerateChips();
  GeneratePowerups();
  if (SessionState* session = SessionState::main.Get()) {
    session->SetEnabled(true);
    session->MatchingCounter();
  }
}

void FieldAssistant::RemoveField() {
  engine::SceneObject* folder = slotFolder.Get();
  if (!folder)
    return;
  // Whatever was counted on this board must not be lowered once it is gone.
  ActivityCounters::Current().BoardRemoved();
  // Destruction waits for the end of the frame; until then the old cells must not be
  // found by name or by type, as a new board may be built in this very frame.
  folder->SetActive(false);
  World().scene.Destroy(folder);
}

Slot* FieldAssistant::GetSlot(int x, int y) const {
  // The field says where the board has cells; a field set without a build has none.
  if (!field || !field->GetSlot(x, y) || !slots.Contains(x, y))
    return nullptr;
  return slots(x, y).Get();
}

Slot* FieldAssistant::GetNearSlot(int x, int y, Side side) const {
  return GetSlot(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
}

void FieldAssistant::GenerateSlots() {
  if (!field)
    return;
  engine::SceneObject* folder = World().scene.CreateObject("Slots");
  slotFolder = folder;
  const int W = field->width;
  const int H = field->height;
  slots = Grid<engine::Ref<Slot>>(W, H);
  std::vector<Slot*> made;
  EachCell(W, H, [&](int x, int y) {
    if (!field->slots(x, y))
      return;
    Slot* slot = Install<Slot>(Content().GetItem("SlotEmpty", SlotPosition(x, y)), "SlotEmpty", "Slot",
                               "Slot_" + Coords(x, y), folder);
    slot->x = x;
    slot->y = y;
    slots(x, y) = slot;
    made.push_back(slot);
  });
  for (Slot* slot : made)
    slot->Initialize();
}

void FieldAssistant::GenerateJelly() {
  if (!field)
    return;
  const int W = field->width;
  const int H = field->height;
  EachCell(W, H, [&](int x, int y) {
    const int level = field->jellies(x, y);
    Slot* slot = GetSlot(x, y);
    if (!slot || level < 1)
      return;
    Jelly* jelly = PutOnCell<Jelly>(*slot, "Jelly", "Jelly_" + Coords(x, y));
    jelly->level = level;
    slot->SetJelly(jelly);
  });
}

void FieldAssistant::GenerateBlocks() {
  if (!field)
    return;
  const int W = field->width;
  const int H = field->height;
  EachCell(W, H, [&](int x, int y) {
    const int level = field->blocks(x, y);
    Slot* slot = GetSlot(x, y);
    if (!slot || level < 1)
      return;
    Block* block = PutOnCell<Block>(*slot, "Block", "Block_" + Coords(x, y));
    slot->SetBlock(block);
    block->slot = slot;
    block->level = level;
    block->Initialize();
  });
  SlotGravity::Reshading(World().scene);
}

void FieldAssistant::GenerateWalls() {
  if (!field)
    return;
  const int W = field->width;
  const int H = field->height;
  std::vector<Wall*> made;
  auto place = [&](int x, int y, bool h, engine::Vec3 position, float rotation) {
    Wall* wall = Install<Wall>(Content().GetItem("Wall", position, rotation), "Wall", "Wall",
                               (h ? "WallH_" : "WallV_") + Coords(x, y), &GetSlot(x, y)->Object());
    wall->h = h;
    wall->x = x;
    wall->y = y;
    made.push_back(wall);
  };
  EachCell(W - 1, H, [&](int x, int y) {
    if (field->wallsV(x, y) && GetSlot(x, y))
      place(x, y, false, SlotPosition(static_cast<float>(x) + 0.5f, static_cast<float>(y)), 0.0f);
  });
  EachCell(W, H - 1, [&](int x, int y) {
    if (field->wallsH(x, y) && GetSlot(x, y))
      place(x, y, true, SlotPosition(static_cast<float>(x), static_cast<float>(y) + 0.5f), -90.0f);
  });
  for (Wall* wall : made)
    wall->Initialize();
}

void FieldAssistant::GenerateExits() {
  if (!field)
    return;
  EachCell(field->width, field->height, [&](int x, int y) {
    Slot* slot = GetSlot(x, y);
    if (!slot || !field->exits(x, y))
      return;
    slot->exit = true;
    // The mark stands just under the cell, outside the board, where the items go.
    engine::SpriteRenderer* mark = PutOnCell<engine::SpriteRenderer>(*slot, "Exit", "Exit_" + Coords(x, y));
    mark->Object().SetPosition(SlotPosition(static_cast<float>(x), static_cast<float>(y) - 0.8f));
  });
}

void FieldAssistant::GenerateChips() {
  if (!field)
    return;
  const int W = field->width;
  const int H = field->height;
  field->FirstChipGeneration(World());
  EachCell(W, H, [&](int x, int y) {
    const int c = field->chips(x, y);
    if (field->drops(x, y))
      GetNewDropItem(x, y, {0.0f, 2.0f, 0.0f});
    else if (c >= 0)
      GetNewSimpleChip(x, y, {0.0f, 2.0f, 0.0f}, c);
  });
}

void FieldAssistant::GeneratePowerups() {
  if (!field)
    return;
  const int W = field->width;
  const int H = field->height;
  EachCell(W, H, [&](int x, int y) {
    const std::optional<Powerup> powerup = PowerupFromCode(field->powerUps(x, y));
    if (powerup && GetSlot(x, y))
      AddPowerup(x, y, *powerup);
  });
}

Chip* FieldAssistant::NewChip(const std::string& templateName, const std::string& objectName, int x, int y,
                              engine::Vec3 position) {
  engine::SceneObject* obj = Content().GetItem(templateName, position);
  obj->SetName(objectName);
  Chip* chip = obj->GetComponent<Chip>();
  Slot* slot = GetSlot(x, y);
  if (!chip || !slot) {
    // A chip that belongs to no cell would wander the board; do not leave one behind.
    World().log.Error("Cannot place " + objectName + " in cell " + Coords(x, y) +
                      (chip ? ": there is no cell" : ": the template has no Chip"));
    World().scene.Destroy(obj);
    return nullptr;
  }
  slot->SetChip(chip);
  return chip;
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, engine::Vec3 position) {
  const int count = field ? field->chipCount : 0;
  return GetNewSimpleChip(x, y, position, World().random.Range(0, count));
}

Chip* FieldAssistant::NewColoredChip(ChipType kind, const char* namePrefix, int x, int y,
                                     engine::Vec3 position, int id) {
  const std::string& c = chipTypes.at(static_cast<size_t>(id));
  return NewChip(std::string(ChipTypeName(kind)) + c, namePrefix + c, x, y, position);
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, engine::Vec3 position, int id) {
  return NewColoredChip(ChipType::SimpleChip, "Chip_", x, y, position, id);
}

Chip* FieldAssistant::GetNewBomb(int x, int y, engine::Vec3 position, int id) {
  return NewColoredChip(ChipType::SimpleBomb, "Bomb_", x, y, position, id);
}

Chip* FieldAssistant::GetNewCrossBomb(int x, int y, engine::Vec3 position, int id) {
  return NewColoredChip(ChipType::CrossBomb, "CrossBomb_", x, y, position, id);
}

// Unlike the other kinds', the colour bomb's object name has no underscore before the
// colour.
Chip* FieldAssistant::GetNewColorBomb(int x, int y, engine::Vec3 position, int id) {
  return NewColoredChip(ChipType::ColorBomb, "ColorBomb", x, y, position, id);
}

Chip* FieldAssistant::GetNewDropItem(int x, int y, engine::Vec3 position) {
  return NewChip(std::string(ChipTypeName(ChipType::DropItem)), "DropItem_" + Coords(x, y), x, y, position);
}

Chip* FieldAssistant::AddPowerup(int x, int y, Powerup p) {
  Slot* slot = GetSlot(x, y);
  if (!slot)
    return nullptr;
  SlotForChip* holder = slot->slotForChip.Get();
  Chip* old = holder ? holder->GetChip() : nullptr;
  int id = 0;
  if (old) {
    id = old->id;
  } else {
    const int count = LevelProfile::main ? LevelProfile::main->chipCount : (field ? field->chipCount : 0);
    id = World().random.Range(0, count);
  }
  if (old)
    World().scene.Destroy(&old->Object());
  const engine::Vec3 at = slot->Object().Position();
  switch (p) {
  case Powerup::SimpleBomb:
    return GetNewBomb(x, y, at, id);
  case Powerup::CrossBomb:
    return GetNewCrossBomb(x, y, at, id);
  case Powerup::ColorBomb:
    return GetNewColorBomb(x, y, at, id);
  }
  return nullptr;
}

namespace {

// The cells whose chip is plain and not being destroyed, in the chips' creation order.
// Kinds live above the board, so a plain chip is known by its chipType; for a chip in a
// cell, destroing is set exactly while its kind's matching flag is.
std::vector<Slot*> PlainChipCells(const engine::Scene& scene) {
  std::vector<Slot*> cells;
  for (const Chip* chip : scene.FindObjectsOfType<Chip>()) {
    if (chip->chipType != ChipType::SimpleChip || chip->destroing)
      continue;
    const SlotForChip* holder = chip->parentSlot.Get();
    if (Slot* cell = holder ? holder->slot.Get() : nullptr)
      cells.push_back(cell);
  }
  return cells;
}

} // namespace

Chip* FieldAssistant::AddPowerup(Powerup p) {
  const std::vector<Slot*> cells = PlainChipCells(World().scene);
  if (cells.empty())
    return nullptr;
  const Slot* cell = cells[static_cast<size_t>(World().random.Range(0, static_cast<int>(cells.size())))];
  return AddPowerup(cell->x, cell->y, p);
}

bool FieldAssistant::HasPlainChip() const { return !PlainChipCells(World().scene).empty(); }

Block* FieldAssistant::GetBlock(int x, int y) const {
  Slot* slot = GetSlot(x, y);
  return slot ? slot->GetBlock() : nullptr;
}

Jelly* FieldAssistant::GetJelly(int x, int y) const {
  Slot* slot = GetSlot(x, y);
  return slot ? slot->GetJelly() : nullptr;
}

void FieldAssistant::BlockCrush(int x, int y, bool radius) {
  if (radius)
    for (Side side : {Side::Right, Side::Top, Side::Left, Side::Bottom})
      if (Block* b = GetBlock(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side)))
        b->Object().SendMessage(messages::kBlockCrush);
  if (Block* b = GetBlock(x, y))
    b->Object().SendMessage(messages::kBlockCrush);
}

void FieldAssistant::JellyCrush(int x, int y) {
  Jelly* jelly = GetJelly(x, y);
  // A layer taken off earlier in this frame is gone, though its object lasts to the end
  // of the frame; so is every layer of a board taken away this frame.
  if (jelly && !jelly->Object().IsDestroyRequested())
    jelly->Object().SendMessage(messages::kJellyCrush);
}

} // namespace chipfall
