#pragma once

#include "game/boosters/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/level/level_kinds.hpp"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace chipfall {

enum class BoosterButtonType : int32_t { Page = 0, Message = 1 };

// A button of the booster bar: a click shows the booster's page (cut, finger, switch)
// or sends a message to the button's own object (free bombs, shake).
class BoosterButton : public engine::ComponentOf<BoosterButton> {
public:
  BoosterButtonType type = BoosterButtonType::Page;
  // The page name (Page) or the operation sent as a message (Message).
  std::string value;
  // The level goals for which BoosterList shows the button.
  std::vector<FieldTarget> modeMask;
  // The button on the same object, found on creation.
  engine::Ref<engine::Button> button;

  void OnClick();
  // The booster cannot act now (its run goes on, or the board has nothing it could take):
  // the refusal sound plays and the button shakes, so that a tap is never met by nothing.
  void Refuse();

protected:
  // Takes the button of its object and hooks its click to OnClick.
  void OnCreate() override;

private:
  engine::Routine Shaking();
  bool shaking_ = false;
};

} // namespace chipfall
