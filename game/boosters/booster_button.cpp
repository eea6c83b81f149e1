#include "game/boosters/booster_button.hpp"

#include "engine/render/ui/button.hpp"
#include "game/ui/ui_server.hpp"

namespace chipfall {

void BoosterButton::OnCreate() {
  engine::Button* b = Object().GetComponent<engine::Button>();
  button = b;
  if (!b)
    return;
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

} // namespace chipfall
