#include "game/boosters/booster_page.hpp"

#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_for_chip.hpp"
#include "game/chips/simple_chip.hpp"
#include "game/input/control_assistant.hpp"
#include "game/level/utils.hpp"
#include "game/session/session_assistant.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall {

namespace {

// How long the board must have rested before a booster acts.
constexpr float kRestSeconds = 0.1f;

// A mouse press began, or the first touch was lifted, in this frame. The control's
// device follows it, as a press would switch it were the control on, so that
// GetChipFromTouch reads the pointer that picked.
bool PointerPicked(const engine::Input& input, ControlAssistant& control) {
  if (input.GetMouseButtonDown(0)) {
    control.mobile = false;
    return true;
  }
  if (input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Ended) {
    control.mobile = true;
    return true;
  }
  return false;
}

// A chip the booster may take: live, in a cell, not on its way out, no Drop level's item
// (it is brought down, not cut); for finger plain too.
bool Usable(const Chip* chip, bool plainOnly) {
  if (!chip || chip->destroing || chip->chipType == ChipType::DropItem || !chip->parentSlot ||
      !chip->parentSlot->slot)
    return false;
  return !plainOnly || chip->Object().GetComponent<SimpleChip>() != nullptr;
}

} // namespace

bool BoardIsAtRest() {
  const SessionAssistant* session = SessionAssistant::main.Get();
  return session && session->isPlaying && session->CanIWait();
}

engine::Routine WaitForBoardAtRest(const engine::Time& time) {
  co_await Utils::WaitFor(time, BoardIsAtRest, kRestSeconds);
}

bool BoosterPage::StillOpen() const {
  const UIServer* ui = UIServer::main.Get();
  return !ui || ui->currentPage == page;
}

void BoosterPage::Cancel() { CloseBooster(); }

// Only from its own page: a page the level has moved on to (an offer, the end) stays.
void BoosterPage::CloseBooster() {
  UIServer* ui = UIServer::main.Get();
  if (ui && StillOpen())
    ui->ShowPage(pages::kField);
}

engine::Routine BoosterPage::BoardAtRest() {
  co_await Utils::WaitFor(
      World().time, [this]() { return StillOpen() && BoardIsAtRest(); }, kRestSeconds);
}

engine::Routine BoosterPage::PickTarget(bool plainOnly, engine::Ref<Chip>& target) {
  target.Reset();
  for (;;) {
    ControlAssistant* control = ControlAssistant::main.Get();
    if (control && StillOpen() && PointerPicked(World().input, *control) && BoardIsAtRest()) {
      Chip* chip = control->GetChipFromTouch();
      if (Usable(chip, plainOnly)) {
        target = chip;
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

} // namespace chipfall
