/*
 * Loads the level files of a folder one at a time and hands each loaded profile to a builder,
 * which moves it into a new button's own profile. The running count of buttons made, rather than
 * the file's place in the listing, picks the grid slot, so a skipped file leaves no hole. A
 * LevelFileError from listing or loading ends here in the world's log; other exceptions pass on to
 * the caller.
 */
#include "content/ui/level_list.hpp"

#include "content/art/art_library.hpp"
#include "content/level_file.hpp"
#include "engine/core/data_folder.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/level_button_locker.hpp"
#include "game/ui/score_star_from_memory.hpp"

#include <string>
#include <utility>
#include <vector>

namespace chipfall::content {

namespace {

// Canvas units. With four columns a row takes 4 x 110 + 3 x 24 = 512 units.
constexpr float kButtonSize = 110.0f;
constexpr float kGap = 24.0f;
constexpr float kTopMargin = 40.0f;

engine::SceneObject* UiChild(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size) {
  engine::SceneObject* o = parent.GetScene().CreateObject(std::move(name), &parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o;
}

// One button: the picture, the number, a padlock shown while locked and three stars
// shown while unlocked. The components go on after the children exist, so that the
// button finds its label and the stars find their button when they are created.
void AddButton(engine::SceneObject& list, LevelProfile profile, int index, int columns) {
  const ArtLibrary& art = ArtLibrary::Get();
  // The remainder starts the grid again on each page: with four columns, index 13 gives place 1,
  // so column 1 of row 0, the same spot as index 1.
  const int onPage = index % kLevelsPerPage;
  const int column = onPage % columns;
  const int row = onPage / columns;
  const float rowWidth = static_cast<float>(columns) * kButtonSize + static_cast<float>(columns - 1) * kGap;
  // Offsets from the top centre of the list to the button's centre. With four columns x runs from
  // -201 to 201 in steps of 134; y is -107 for the first row and -241 for the second.
  const engine::Vec2 position{-0.5f * rowWidth + (static_cast<float>(column) + 0.5f) * kButtonSize +
                                  static_cast<float>(column) * kGap,
                              -kTopMargin - (static_cast<float>(row) + 0.5f) * (kButtonSize + kGap)};

  // Inactive while it is put together: every creation step runs once it is whole.
  engine::SceneObject* object = UiChild(list, "Level", {0.5f, 1.0f}, position, {kButtonSize, kButtonSize});
  object->SetActive(false);
  object->AddComponent<engine::Image>()->sprite = art.Sprite("Button_Round");

  engine::SceneObject* labelObject =
      UiChild(*object, "Label", {0.5f, 0.5f}, {0.0f, 8.0f}, {kButtonSize, 60.0f});
  auto* label = labelObject->AddComponent<engine::Text>();
  label->fontSize = 44.0f;
  label->bold = true;
  label->shadow = true;

  engine::SceneObject* lock = UiChild(*object, "Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
  lock->AddComponent<engine::Image>()->sprite = art.Sprite("Lock");

  engine::SceneObject* stars = UiChild(*object, "Stars", {0.5f, 0.0f}, {0.0f, 18.0f}, {96.0f, 30.0f});
  // The stars sit at x = -30, 0 and 30 around the middle of their strip.
  for (int s = 0; s < 3; ++s) {
    engine::SceneObject* starObject = UiChild(*stars, "Star" + std::to_string(s + 1), {0.5f, 0.5f},
                                              {(static_cast<float>(s) - 1.0f) * 30.0f, 0.0f}, {28.0f, 28.0f});
    starObject->AddComponent<engine::Image>()->sprite = art.Sprite("Star_Empty");
    auto* star = starObject->AddComponent<ScoreStarFromMemory>();
    star->fullStar = art.Sprite("Star_Full");
    star->emptyStar = art.Sprite("Star_Empty");
    // The cast ties the left-to-right order to StarType's values 0, 1 and 2; renumbering that enum
    // would change which star stands where.
    star->starType = static_cast<StarType>(s);
  }

  object->AddComponent<engine::Button>();
  auto* button = object->AddComponent<LevelButton>();
  *button->profile = std::move(profile);
  auto* locker = object->AddComponent<LevelButtonLocker>();
  locker->lockedElements.emplace_back(lock);
  locker->unlockedElements.emplace_back(stars);
  locker->unlockedElements.emplace_back(labelObject); // the padlock stands where the number is
  object->SetActive(true);
}

} // namespace

std::filesystem::path DefaultLevelFolder() {
  const engine::DataFolder data = engine::GameDataFolder();
  return data.Found() ? data.found / "levels" : std::filesystem::path();
}

int BuildLevelButtons(engine::SceneObject& list, const std::filesystem::path& folder, int columns) {
  // The button builder divides by the column count, so zero must not reach it.
  if (columns < 1)
    columns = 1;
  int made = 0;
  std::vector<std::filesystem::path> files;
  try {
    // If this throws, the file vector stays empty, the loop below does not run and the result is
    // 0.
    files = ListLevelFiles(folder);
  } catch (const LevelFileError& e) {
    list.GetScene().World().log.Error(std::string("level list: ") + e.what());
  }
  for (const std::filesystem::path& file : files) {
    LevelProfile profile;
    try {
      profile = LoadLevelFile(file);
    } catch (const LevelFileError& e) {
      list.GetScene().World().log.Error(std::string("level list: ") + e.what());
      // Skips the increment too, so the next file that loads takes this slot.
      continue;
    }
    AddButton(list, std::move(profile), made, columns);
    ++made;
  }
  return made;
}

} // namespace chipfall::content
