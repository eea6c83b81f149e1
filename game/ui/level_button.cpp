#include "game/ui/level_button.hpp"

#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/level/field.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/play_seed.hpp"
#include "game/ui/ui_server.hpp"

#include <stdexcept>
#include <string>

namespace chipfall {

// The label is left empty for OnCreate to find on the new object. A source without a profile
// yields a default one.
LevelButton::LevelButton(const LevelButton& other)
    : engine::ComponentOf<LevelButton>(other),
      profile(std::make_shared<LevelProfile>(other.profile ? *other.profile : LevelProfile{})) {}

int LevelButton::GetNumber() const { return Object().SiblingIndex() + 1; }

void LevelButton::OnCreate() {
  engine::Button* button = Object().GetComponent<engine::Button>();
  if (!profile)
    profile = std::make_shared<LevelProfile>();
  const int number = GetNumber();
  profile->level = number;
  // Find drops an entry whose button is gone, so its number can be taken again; only a live
  // duplicate throws.
  if (LevelButton* other = Find(number); other && other != this)
    throw std::logic_error("two level buttons are numbered " + std::to_string(number));
  (*all)[number] = this;
  // Captures a handle rather than this, so a click arriving after the component is gone does
  // nothing.
  if (button)
    button->AddListener([self = engine::Ref<LevelButton>(this)]() {
      if (LevelButton* b = self.Get())
        b->OnClick();
    });
  label = Object().GetComponentInChildren<engine::Text>(true);
  Object().SetName(std::to_string(number));
  if (engine::Text* text = label.Get())
    text->text = Object().Name();
}

void LevelButton::OnClick() {
  if (*selected)
    return;
  *selected = true;
  LoadLevel();
}

void LevelButton::LoadLevel() { StartLevel(profile); }

void LevelButton::StartLevel(const std::shared_ptr<LevelProfile>& profile) {
  LevelProfile::main = profile;
  Field field(profile->width, profile->height);
  field.chipCount = profile->chipCount;
  if (FieldAssistant* board = FieldAssistant::main.Get()) {
    SeedThePlay(board->World().random, board->World().log);
    board->CreateField(std::move(field));
  }
  if (SessionState* session = SessionState::main.Get())
    session->StartSession(profile->target);
  if (FieldCamera* camera = FieldCamera::main.Get())
    camera->ShowField();
  if (UIServer* ui = UIServer::main.Get())
    ui->ShowPage(pages::kField);
}

// Goes through OnClick, so a start already under way blocks this one too.
void LevelButton::PlayLevel(int i) {
  if (LevelButton* button = Find(i))
    button->OnClick();
}

// May erase a dead entry, so do not call it while iterating over the registry.
LevelButton* LevelButton::Find(int i) {
  const auto it = all->find(i);
  if (it == all->end())
    return nullptr;
  LevelButton* button = it->second.Get();
  if (!button)
    all->erase(it);
  return button;
}

// Removes dead entries before counting, so afterwards each remaining entry can be dereferenced.
int LevelButton::Count() {
  for (auto it = all->begin(); it != all->end();)
    it = it->second ? std::next(it) : all->erase(it);
  return static_cast<int>(all->size());
}

} // namespace chipfall
