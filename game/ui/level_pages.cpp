#include "game/ui/level_pages.hpp"

#include "engine/render/ui/event_system.hpp"
#include "engine/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace chipfall {

int LevelPages::PageCount() const {
  const int buttons = Object().ChildCount();
  const int per = std::max(1, static_cast<int>(perPage));
  return std::max(1, (buttons + per - 1) / per);
}

void LevelPages::ShowPage(int page) {
  page_ = std::clamp(page, 0, PageCount() - 1);
  const int per = std::max(1, static_cast<int>(perPage));
  // A copy: showing a button runs its creation steps, which must not disturb the walk.
  const std::vector<engine::SceneObject*> buttons = Object().Children();
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->SetActive(static_cast<int>(i) / per == page_);
  if (engine::Button* b = previous.Get())
    b->Object().SetActive(page_ > 0);
  if (engine::Button* b = next.Get())
    b->Object().SetActive(page_ + 1 < PageCount());
  if (LocalizedText* text = caption.Get()) {
    text->Object().SetActive(PageCount() > 1);
    text->Show(TextKey::PageNumber, {std::to_string(page_ + 1), std::to_string(PageCount())});
  }
}

int LevelPages::CurrentLevel() const {
  const int count = Object().ChildCount();
  for (int n = 1; n <= count; ++n)
    if (World().store.GetInt("Complete_" + std::to_string(n)) == 0)
      return n;
  return std::max(1, count);
}

void LevelPages::OnEnable() {
  swiping_ = false;
  ShowPage((CurrentLevel() - 1) / std::max(1, static_cast<int>(perPage)));
}

void LevelPages::OnUpdate() {
  const engine::PointerState p = engine::ReadPointer(World().input);
  if (p.down) {
    swiping_ = true;
    swipeStart_ = p.position;
  }
  if (!p.up || !swiping_)
    return;
  swiping_ = false;
  const engine::Vec2 d{p.position.x - swipeStart_.x, p.position.y - swipeStart_.y};
  if (std::fabs(d.x) < swipeDistance || std::fabs(d.x) <= std::fabs(d.y))
    return;
  // The content follows the finger: a swipe to the left brings the next page.
  if (d.x < 0.0f)
    NextPage();
  else
    PreviousPage();
}

} // namespace chipfall
