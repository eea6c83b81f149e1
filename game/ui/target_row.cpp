/*
 * Shows what each target still asks, holding a count back until the chip that lowered it has
 * landed. Refresh adds the chips in inFlight_ to the play's own counts and calls Build when the
 * result differs from shown_ or the number of entries does not match. Fly launches a TargetFlight
 * and adds to inFlight_; Landed takes one off and refreshes at once. shown_ and entries_ are
 * paired by index, so Build brings them to the same length before filling the entries.
 */
#include "game/ui/target_row.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/level/level_profile.hpp"
#include "game/text/language.hpp"
#include "game/ui/target_flight.hpp"

#include <algorithm>
#include <cmath>

namespace chipfall {

bool LevelShowsTargetRow(const LevelProfile* level) {
  return level && ShowsTargetRow(GoalRegistry::TargetsOf(*level));
}

std::string TargetsSummary(const std::vector<TargetCount>& counts) {
  std::string out;
  for (const TargetCount& count : counts) {
    if (!out.empty())
      out += ", ";
    out += count.left > 0 ? Format(TextKey::TargetLeft, {std::to_string(count.left), Tr(count.thing)})
                          : Format(TextKey::TargetMet, {Tr(count.thing)});
  }
  return out;
}

void TargetRow::OnEnable() {
  lastRefresh_ = -1e9f;
  Refresh();
}

void TargetRow::OnUpdate() {
  // Unscaled time, so the row goes on refreshing while the game is paused.
  if (static_cast<float>(World().time.unscaledTime) >= lastRefresh_ + kRefreshSeconds)
    Refresh();
}

// The callback holds a Ref instead of a bare pointer, so a chip taken after this row is gone finds
// null and does nothing. An inactive row launches no flights either.
void TargetRow::TakeFlights() {
  *Chip::colourTaken = [row = engine::Ref<TargetRow>(this)](const engine::SceneObject& chip) {
    if (TargetRow* target = row.Get(); target && target->IsActiveAndEnabled())
      target->Fly(chip);
  };
}

void TargetRow::Fly(const engine::SceneObject& chip) {
  // Every chip taken on every level comes here: a row showing nothing (a level without
  // one) leaves at once, before any search of the scene.
  if (shown_.empty())
    return;
  const auto* picture = chip.GetComponentInChildren<engine::SpriteRenderer>();
  if (!picture || !picture->sprite)
    return;
  const std::string& icon = picture->sprite->name;
  const auto at =
      std::find_if(shown_.begin(), shown_.end(), [&](const TargetCount& c) { return c.icon == icon; });
  const SessionState* session = SessionState::main.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (at == shown_.end() || !session || !camera || !LevelShowsTargetRow(LevelProfile::main.get()))
    return;
  const auto entry = static_cast<size_t>(at - shown_.begin());
  // Read afresh, because shown_ can lag behind the play and includes chips in flight. With 5
  // shown, one chip flying and 4 left, 4 + 1 is not below 5, so this chip did not count. With 3
  // left, 3 + 1 is below 5 and it flies, after which 3 + 2 matches the 5 shown again.
  const std::vector<TargetCount> counts = AllCounts(session->play(), World().scene);
  // The chip counted when the order's count fell below what is shown and on its way.
  if (entry >= counts.size() || counts[entry].icon != icon ||
      counts[entry].left + inFlight_[icon] >= at->left)
    return;
  engine::SceneObject* target =
      entry < entries_.size() && entries_[entry].Get() ? entries_[entry].Get()->FindChild("Icon") : nullptr;
  if (!target)
    return;
  const engine::Input& input = World().input;
  const engine::UiLayout area = engine::ResolveUiLayout(Object(), input.ScreenWidth(), input.ScreenHeight());
  const engine::UiLayout landing =
      engine::ResolveUiLayout(*target, input.ScreenWidth(), input.ScreenHeight());
  // The conversion below divides by both scales.
  if (area.scale.x <= 0.0f || area.scale.y <= 0.0f)
    return;
  // Turns screen pixels into the row's canvas units, measured from its corner: with the row at x =
  // 100 and a scale of 2, screen x 160 becomes 30.
  const auto units = [&](engine::Vec2 screen) {
    return engine::Vec2{(screen.x - area.rect.x) / area.scale.x, (screen.y - area.rect.y) / area.scale.y};
  };
  engine::SceneObject* flying = World().scene.CreateObject("Flight", &Object());
  auto* rect = flying->AddComponent<engine::RectTransform>();
  auto* image = flying->AddComponent<engine::Image>();
  image->sprite = picture->sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* flight = flying->AddComponent<TargetFlight>();
  flight->from = units(camera->WorldToScreen(chip.Position()));
  flight->to = units(landing.rect.Center());
  flight->sizeTo = {landing.rect.w / area.scale.x, landing.rect.h / area.scale.y};
  flight->sizeFrom = {flight->sizeTo.x * 1.5f, flight->sizeTo.y * 1.5f};
  flight->icon = icon;
  flight->row = this;
  // Placed here already, so the picture has its starting place and size before the flight's first
  // update.
  rect->Place({0.0f, 0.0f}, flight->from, flight->sizeFrom);
  // Counted only past every early return: without a flight to land, the shown number would stay
  // one too high.
  ++inFlight_[icon];
}

void TargetRow::Landed(const std::string& icon) {
  // A flight from the former level can land after Refresh has cleared the map, so a missing or
  // zero count is left alone.
  if (auto it = inFlight_.find(icon); it != inFlight_.end() && it->second > 0)
    --it->second;
  Refresh();
}

void TargetRow::Refresh() {
  lastRefresh_ = static_cast<float>(World().time.unscaledTime);
  const SessionState* session = SessionState::main.Get();
  // Chips still flying from another level must not raise this level's counts.
  if (LevelProfile::main.get() != level_) {
    level_ = LevelProfile::main.get();
    inFlight_.clear();
  }
  std::vector<TargetCount> counts;
  if (session && LevelShowsTargetRow(LevelProfile::main.get()))
    counts = AllCounts(session->play(), World().scene);
  // A chip in the air still counts as left: 3 left with 2 flying shows 5.
  for (TargetCount& count : counts)
    if (const auto flying = inFlight_.find(count.icon); flying != inFlight_.end())
      count.left += flying->second;
  // The sizes are compared first, since std::equal would otherwise read past the end of a shorter
  // shown_.
  const bool same =
      counts.size() == shown_.size() &&
      std::equal(counts.begin(), counts.end(), shown_.begin(),
                 [](const auto& a, const auto& b) { return a.icon == b.icon && a.left == b.left; });
  if (same && entries_.size() == counts.size())
    return;
  shown_ = std::move(counts);
  Build();
}

// One or two lines of equal cells; an entry is its icon, square, and its count beside it.
void TargetRow::Build() {
  auto* area = Object().GetComponent<engine::RectTransform>();
  const engine::Vec2 size = area ? area->RectSize() : engine::Vec2{140.0f, 86.0f};
  const int n = static_cast<int>(shown_.size());
  // One line while each entry keeps a cell wider than tall, else two.
  const int lines = n > 2 && size.x / static_cast<float>(n) < size.y * kWidestCell ? 2 : 1;
  // Rounds up, so five entries in two lines take three columns. The lower bound of 1 keeps the
  // divisions below defined when there are no entries.
  const int columns = std::max(1, (n + lines - 1) / lines);
  const engine::Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(lines)};
  // For three entries in 140 by 86 there are two lines and two columns, so a cell is 70 by 43 and
  // the icon is min(38.7, 31.5) = 31.5.
  const float icon = std::min(cell.y * 0.9f, cell.x * 0.45f);
  const float font = std::min(fontSize, cell.y * 0.6f);

  while (entries_.size() > shown_.size()) {
    if (engine::SceneObject* gone = entries_.back().Get())
      World().scene.Destroy(gone);
    entries_.pop_back();
  }
  for (int i = 0; i < n; ++i) {
    // Objects are created only for a new index; entries kept from an earlier build are placed and
    // filled again below.
    if (static_cast<size_t>(i) == entries_.size()) {
      engine::SceneObject* entry = World().scene.CreateObject("Target" + std::to_string(i + 1), &Object());
      entry->AddComponent<engine::RectTransform>();
      engine::SceneObject* image = World().scene.CreateObject("Icon", entry);
      image->AddComponent<engine::RectTransform>();
      auto* picture = image->AddComponent<engine::Image>();
      picture->preserveAspect = true;
      picture->raycastTarget = false;
      engine::SceneObject* label = World().scene.CreateObject("Left", entry);
      label->AddComponent<engine::RectTransform>();
      auto* text = label->AddComponent<engine::Text>();
      text->bold = true;
      text->shadow = true;
      text->alignment = engine::TextAlign::MiddleLeft;
      entries_.emplace_back(entry);
    }
    engine::SceneObject* entry = entries_[static_cast<size_t>(i)].Get();
    // An entry whose object is gone keeps its slot, so the later indices still match shown_.
    if (!entry)
      continue;
    const TargetCount& count = shown_[static_cast<size_t>(i)];
    const int line = i / columns;
    const int column = i % columns;
    // The last line, when shorter, is centred under the first.
    const int inLine = std::min(columns, n - line * columns);
    // With three entries in two columns of 70, the third is alone in its line: 35 plus a shift of
    // 35 puts it at 70, the middle of 140.
    const float x =
        (static_cast<float>(column) + 0.5f) * cell.x + static_cast<float>(columns - inLine) * cell.x * 0.5f;
    // Heights count up from the lower edge, so the first line is the top one.
    const float y = size.y - (static_cast<float>(line) + 0.5f) * cell.y;
    entry->GetComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, {x, y}, cell);
    engine::SceneObject* image = entry->FindChild("Icon");
    engine::SceneObject* label = entry->FindChild("Left");
    // The icon begins 4 units inside the cell's left edge, and the label begins 4 units after the
    // icon and ends at the cell's right edge. In a cell 70 wide with an icon of 31.5, that leaves
    // the label 30.5.
    image->GetComponent<engine::RectTransform>()->Place(
        {0.5f, 0.5f}, {-cell.x * 0.5f + icon * 0.5f + 4.0f, 0.0f}, {icon, icon});
    auto* picture = image->GetComponent<engine::Image>();
    picture->sprite = icons ? icons(count.icon) : nullptr;
    label->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {icon * 0.5f + 4.0f, 0.0f},
                                                        {cell.x - icon - 8.0f, cell.y});
    auto* text = label->GetComponent<engine::Text>();
    text->fontSize = font;
    text->color = textColor;
    text->text = count.left > 0 ? std::to_string(count.left) : Tr(TextKey::TargetDoneMark);
  }
}

} // namespace chipfall
