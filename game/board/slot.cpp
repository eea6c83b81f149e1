/*
 * Links a cell to its neighbours and forwards chip requests to the holder on the same object.
 * Initialize takes the links from the field once and clears the walls, so SetWall has to come
 * after it. SetWall then removes links in both cells, and lookups through operator[] see a walled
 * side just as they see a missing cell.
 */
#include "game/board/slot.hpp"

#include "engine/runtime.hpp"
#include "game/board/block.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/level/utils.hpp"

namespace chipfall {

namespace {

// A value outside 0..8 falls back to 0, the entry that operator[] answers with none.
size_t SideIndex(Side side) {
  const auto v = static_cast<int32_t>(side);
  return v >= 0 && v <= 8 ? static_cast<size_t>(v) : 0;
}

bool IsStraight(Side side) {
  return side == Side::Top || side == Side::Bottom || side == Side::Right || side == Side::Left;
}

} // namespace

void Slot::OnCreate() {
  slotForChip = Object().GetComponent<SlotForChip>();
  slotGravity = Object().GetComponent<SlotGravity>();
}

Slot* Slot::operator[](Side side) const {
  const size_t i = SideIndex(side);
  return i == 0 ? nullptr : nearSlot[i].Get();
}

// The straight test comes first because wallMask has no entries for diagonals.
bool Slot::HasWall(Side side) const { return IsStraight(side) && wallMask[SideIndex(side)]; }

void Slot::Initialize() {
  if (initialized)
    return;
  FieldAssistant* fa = FieldAssistant::main.Get();
  for (Side side : Utils::allSides)
    nearSlot[SideIndex(side)] = fa ? fa->GetNearSlot(x, y, side) : nullptr;
  for (Side side : Utils::straightSides)
    wallMask[SideIndex(side)] = false;
  initialized = true;
}

void Slot::SetWall(Side side) {
  if (!IsStraight(side))
    return;
  wallMask[SideIndex(side)] = true;
  // Cutting goes both ways, so the neighbour forgets this cell as well.
  auto cut = [this](Side s) {
    // The neighbour is reached through this cell's own link, so that link is cleared last.
    if (Slot* other = nearSlot[SideIndex(s)].Get())
      other->nearSlot[SideIndex(Utils::MirrorSide(s))] = nullptr;
    nearSlot[SideIndex(s)] = nullptr;
  };
  for (Side s : Utils::straightSides)
    if (wallMask[SideIndex(s)])
      cut(s);
  // A diagonal closes only when both walls of its corner stand on this cell: Top and Left together
  // cut TopLeft, Top alone leaves it open.
  for (Side d : {Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft})
    if (wallMask[SideIndex(Utils::SideHorizontal(d))] && wallMask[SideIndex(Utils::SideVertical(d))])
      cut(d);
}

void Slot::SetChip(Chip* c) {
  SlotForChip* holder = slotForChip.Get();
  if (!holder) {
    World().log.Error("I cant have a chip!!! P.S. My name is " + Object().Name());
    return;
  }
  if (!c)
    return;
  holder->SetChip(c);
}

Chip* Slot::GetChip() const {
  SlotForChip* holder = slotForChip.Get();
  return holder ? holder->GetChip() : nullptr;
}

Block* Slot::GetBlock() const { return block.Get(); }
Jelly* Slot::GetJelly() const { return jelly.Get(); }
void Slot::SetBlock(Block* b) { block = b; }
void Slot::SetJelly(Jelly* j) { jelly = j; }

} // namespace chipfall
