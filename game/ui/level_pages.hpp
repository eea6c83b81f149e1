#pragma once

#include "game/ui/module.hpp"

#include "engine/core/math.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/scene/scene.hpp"
#include "game/text/localized_text.hpp"

#include <cstdint>

namespace chipfall {

// Shows the level buttons below its object a page at a time, so that a list of any
// length fits the screen. When the list opens it shows the page of the level to play
// next; the arrow buttons and a sideways swipe over the screen turn the pages.
class LevelPages : public engine::ComponentOf<LevelPages> {
public:
  // Buttons to a page.
  int32_t perPage = 20;
  // Screen pixels a swipe must travel sideways, and more than it travels up or down.
  float swipeDistance = 60.0f;
  // Set by the scene: the arrows (hidden where there is no page to go to) and the
  // "page / pages" caption.
  engine::Ref<engine::Button> previous;
  engine::Ref<engine::Button> next;
  engine::Ref<LocalizedText> caption;

  int PageCount() const;
  int Page() const { return page_; }
  // Shows one page (clamped to those there are) and hides the buttons of the others.
  void ShowPage(int page);
  void NextPage() { ShowPage(page_ + 1); }
  void PreviousPage() { ShowPage(page_ - 1); }
  // The level to play next: the first one not won yet, or the last when all are.
  int CurrentLevel() const;

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  int page_ = 0;
  bool swiping_ = false;
  engine::Vec2 swipeStart_{};
};

} // namespace chipfall
