#include "game/board/slot_gravity.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

const engine::OperationTable* SlotGravity::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<SlotGravity>().On(messages::kGravityReaction, &SlotGravity::GravityReaction);
  return &table;
}

void SlotGravity::OnCreate() {
  slot = Object().GetComponent<Slot>();
  slotForChip = Object().GetComponent<SlotForChip>();
}

// Runs after the whole board, walls included, has been built.
void SlotGravity::OnStart() { Shading(); }

void SlotGravity::OnUpdate() {
  if (awake_)
    GravityReaction();
}

void SlotGravity::GravityReaction() {
  const SessionState* session = SessionState::main.Get();
  if (!session || !session->CanIGravity())
    return;
  SlotForChip* holder = slotForChip.Get();
  Slot* self = slot.Get();
  if (!holder || !self)
    return;
  // From here on a reaction that moves nothing sleeps; handing the chip on wakes the
  // cell again (ChipLeft).
  awake_ = false;
  chip = holder->chip;
  Chip* c = chip.Get();
  if (!c)
    return;
  // Only a chip standing on the cell; one still travelling or swinging is left alone.
  // It is watched every frame until it stands here: a push may end on the cell without
  // a message.
  if (!Chip::Coincide(c->Object().Position(), Object().Position())) {
    awake_ = true;
    return;
  }
  Slot* below = (*self)[Side::Bottom];
  if (!below || !below->gravity)
    return;
  if (below->GetChip()) {
    // Resting on another chip: try both diagonals, in random order.
    if (World().random.Value() > 0.5f) {
      if (!SlideLeft())
        SlideRight();
    } else {
      if (!SlideRight())
        SlideLeft();
    }
    return;
  }
  below->SetChip(c);
}

bool SlotGravity::SlideLeft() { return Slide(true); }
bool SlotGravity::SlideRight() { return Slide(false); }

bool SlotGravity::Slide(bool left) {
  Slot* self = slot.Get();
  Chip* c = chip.Get();
  if (!self || !c)
    return false;
  const Side diagonal = left ? Side::BottomLeft : Side::BottomRight;
  const Side side = left ? Side::Left : Side::Right;

  Slot* target = (*self)[diagonal];
  if (!target || !target->gravity)
    return false;
  Slot* bottom = (*self)[Side::Bottom];
  Slot* beside = (*self)[side];
  const bool cornerOpen = (bottom && (*bottom)[side]) || (beside && (*beside)[Side::Bottom]);
  if (!cornerOpen)
    return false;
  if (target->GetChip())
    return false;
  // Cells that falling chips reach are filled by them.
  if (!target->GetShadow())
    return false;
  // A chip above the target falls into it by itself.
  if (target->GetChipShadow())
    return false;
  // In a shadowed area only the top chip of a stack slides.
  if (self->GetShadow()) {
    Slot* top = (*self)[Side::Top];
    if (top && top->GetChip())
      return false;
  }
  if (bottom && bottom->gravity && !bottom->GetChip())
    return false; // it falls instead
  target->SetChip(c);
  return true;
}

void SlotGravity::Shading() {
  awake_ = true;
  const Slot* self = slot.Get();
  if (!self)
    return;
  const int h = FieldAssistant::height();
  const FieldAssistant* field = FieldAssistant::main.Get();
  const auto inShadow = [&]() {
    if (!(*self)[Side::Top] && self->y != h - 1)
      return true;
    for (int r = self->y + 1; r <= h - 1; ++r) {
      const Slot* above = field ? field->GetSlot(self->x, r) : nullptr;
      if (!above || !above->gravity)
        return true;
      if (!(*above)[Side::Top] && r != h - 1)
        return true;
    }
    return false;
  };
  shadow = inShadow();
}

namespace {

void WakeCell(const Slot* cell) {
  if (SlotGravity* g = cell ? cell->slotGravity.Get() : nullptr)
    g->Wake();
}

} // namespace

void SlotGravity::ChipArrived(const Slot& cell) {
  WakeCell(&cell);
  WakeCell(cell[Side::Top]);
}

void SlotGravity::ChipLeft(const Slot& cell) {
  WakeCell(&cell);
  WakeCell(cell[Side::Top]);
  WakeCell(cell[Side::Bottom]);
  WakeCell(cell[Side::TopLeft]);
  WakeCell(cell[Side::TopRight]);
  // The empty cells below, down to the first chip of the gravity run: their chip shadow
  // may have just cleared, opening them to slides from above-left and above-right. A
  // chip lower down keeps the shadow of everything under it.
  for (const Slot* above = &cell; above->gravity;) {
    const Slot* below = (*above)[Side::Bottom];
    if (!below || below->GetChip())
      break;
    WakeCell((*below)[Side::TopLeft]);
    WakeCell((*below)[Side::TopRight]);
    above = below;
  }
}

void SlotGravity::WakeAll(engine::Scene& scene) {
  for (SlotGravity* g : scene.FindObjectsOfType<SlotGravity>())
    g->Wake();
}

void SlotGravity::Reshading(engine::Scene& scene) {
  for (SlotGravity* g : scene.FindObjectsOfType<SlotGravity>())
    g->Shading();
}

} // namespace chipfall
