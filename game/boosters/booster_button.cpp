/*
 * Turns a click into a page change or a message to the button's own object, and gives the sound
 * and shake with which a booster turns a press down.
 */
#include "game/boosters/booster_button.hpp"

#include "engine/render/ui/button.hpp"
#include "game/audio/audio_assistant.hpp"
#include "game/ui/shake.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall {

void BoosterButton::OnCreate() {
  engine::Button* b = Object().GetComponent<engine::Button>();
  button = b;
  if (!b)
    return;
  // The listener keeps a Ref and looks it up on each click, so a click after this component is
  // gone does nothing.
  const engine::Ref<BoosterButton> self(this);
  b->AddListener([self] {
    if (BoosterButton* me = self.Get())
      me->OnClick();
  });
}

void BoosterButton::OnClick() {
  if (type == BoosterButtonType::Page) {
    if (UIServer* ui = UIServer::main.Get())
      ui->ShowPage(value);
    return;
  }
  Object().SendMessage(value);
}

void BoosterButton::Refuse() {
  AudioAssistant::Shot("SwapFailed");
  if (!shaking_)
    StartRoutine(Shaking());
}

engine::Routine BoosterButton::Shaking() {
  shaking_ = true;
  co_await ShakeToAndFro(*this);
  shaking_ = false;
}

} // namespace chipfall
