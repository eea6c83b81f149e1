#pragma once

#include "game/ui/module.hpp"

#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/level/level_profile.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace chipfall {

// One button of the level list. It carries its level's profile and takes its level
// number from its place among its siblings, counted from 1; pressing it starts the
// level: the profile becomes the current one, the board is built, play starts, the
// camera moves onto the board and the page "Field" opens.
class LevelButton : public engine::ComponentOf<LevelButton> {
public:
  // Every level button of the runtime created so far, by level number. Entries of
  // buttons that are gone read as none.
  static inline engine::RuntimeLocal<std::map<int32_t, engine::Ref<LevelButton>>> all;
  // A level start is under way; cleared when any level button is shown or hidden, so
  // that a second quick press starts nothing.
  static inline engine::RuntimeLocal<bool> selected;

  // The first text widget on the button's object or below it.
  engine::Ref<engine::Text> label;
  // The level's description. Becomes LevelProfile::main itself at a level start, so it
  // is shared; a copy of the button (a template instance) gets its own.
  std::shared_ptr<LevelProfile> profile = std::make_shared<LevelProfile>();

  LevelButton() = default;
  LevelButton(const LevelButton& other);

  // The button's index among its siblings + 1.
  int GetNumber() const;
  // Starts the level unless a start is already under way.
  void OnClick();
  // The level start, without the selected guard (next level and restart call it too).
  void LoadLevel();
  // The level start of any profile, as a button starts its own (it must not be null).
  static void StartLevel(const std::shared_ptr<LevelProfile>& profile);

  // Presses the button numbered i; nothing when there is none.
  static void PlayLevel(int i);
  // The live button numbered i, or none.
  static LevelButton* Find(int i);
  // How many live buttons there are.
  static int Count();

protected:
  // Registers the button under its number (two buttons with one number are an error),
  // binds the click, names the object and the label after the number.
  void OnCreate() override;
  void OnEnable() override { *selected = false; }
  void OnDisable() override { *selected = false; }
};

} // namespace chipfall
