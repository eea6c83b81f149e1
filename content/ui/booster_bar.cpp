#include "content/ui/booster_bar.hpp"

#include "content/ui/widgets.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "game/boosters/booster_button.hpp"
#include "game/boosters/booster_cut.hpp"
#include "game/boosters/booster_finger.hpp"
#include "game/boosters/booster_free_bombs.hpp"
#include "game/boosters/booster_list.hpp"
#include "game/boosters/booster_shake.hpp"
#include "game/boosters/booster_switch.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/level/messages.hpp"
#include "game/ui/cpanel.hpp"
#include "game/ui/game_pause_object.hpp"
#include "game/ui/page_names.hpp"

namespace chipfall::content {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

const Color kCaption{1.0f, 0.95f, 0.82f, 1.0f};
const Color kHint{0.8f, 0.84f, 1.0f, 1.0f};

// The bar: right of the pause button (which ends 166 units left of the screen's middle),
// its top 118 units above the bottom edge, under the board's room (kBoardRoomBottom).
constexpr Vec2 kBarCentre{54, 64};
constexpr Vec2 kBarSize{414, 108};
constexpr float kButtonPitch = 82.0f;
constexpr float kIconSize = 68.0f;

struct BoosterInfo {
  const char* name; // the button's object name, as --booster names it
  TextKey caption;  // under the icon
  BoosterButtonType type;
  const char* value; // the page, or the message
};

constexpr BoosterInfo kBoosters[] = {
    {"Cut", TextKey::BoosterCut, BoosterButtonType::Page, pages::kBoosterCut},
    {"Finger", TextKey::BoosterFinger, BoosterButtonType::Page, pages::kBoosterFinger},
    {"FreeBombs", TextKey::BoosterFreeBombs, BoosterButtonType::Message, messages::kBoosterActivate},
    {"Shake", TextKey::BoosterShake, BoosterButtonType::Message, messages::kBoosterActivate},
    {"Switch", TextKey::BoosterSwitch, BoosterButtonType::Page, pages::kBoosterSwitch},
};

SceneObject* BoosterButtonObject(SceneObject& list, const BoosterInfo& info, float x) {
  SceneObject* o = Node(&list, info.name, {0.5f, 0.5f}, {x, 0}, {kButtonPitch - 6, kBarSize.y - 8});
  // The whole cell takes the press; the icon is what it looks like.
  AddImage(o, "", {0, 0, 0, 0});
  o->AddComponent<engine::Button>();
  SceneObject* icon = Node(o, "Icon", {0.5f, 1.0f}, {0, -kIconSize / 2 - 2}, {kIconSize, kIconSize});
  AddImage(icon, std::string("Booster_") + info.name)->raycastTarget = false;
  Label(o, "Caption", info.caption, {0.5f, 0.0f}, {0, 14}, {kButtonPitch, 24}, 19, kCaption, true);
  auto* booster = o->AddComponent<BoosterButton>();
  booster->type = info.type;
  booster->value = info.value;
  booster->modeMask = BoosterModeMask(info.name);
  if (info.type == BoosterButtonType::Message) {
    if (std::string(info.name) == "FreeBombs")
      o->AddComponent<BoosterFreeBombs>();
    else
      o->AddComponent<BoosterShake>();
  }
  return o;
}

// A booster's page: a strip over the bar and the pause button that takes every press
// there, the instruction and the cancel button. Built hidden, so that the booster's
// component first runs when its page is shown.
template <class Booster>
void BoosterPagePanel(SceneObject& canvas, const std::string& panelName, const std::string& page,
                      TextKey instruction) {
  SceneObject* panel = MakePanel(&canvas, panelName, Motion::FromBottom);
  panel->SetActive(false);
  SceneObject* strip = Node(panel, "Strip", {0.5f, 0.0f}, {0, 64}, {532, 120});
  // Two panels' shades, one over the other: the bar beneath does not show through.
  AddImage(strip, "Panel");
  AddImage(Stretch(strip, "Shade"), "Panel")->raycastTarget = false;
  Label(strip, "Instruction", instruction, {0.0f, 0.5f}, {190, 0}, {360, 100}, 25, kHint, true);
  auto* booster = panel->AddComponent<Booster>();
  booster->page = page;
  const engine::Ref<Booster> self(booster);
  MakeButton(strip, "Cancel", "Button", TextKey::Cancel, {1.0f, 0.5f}, {-78, 0}, {136, 72}, 28, [self] {
    if (Booster* b = self.Get())
      b->Cancel();
  });
}

} // namespace

std::vector<FieldTarget> BoosterModeMask(const std::string& button) {
  return GoalRegistry::TargetsWhere([&button](const Goal& goal) { return goal.AllowsBooster(button); });
}

void BuildBoosterBar(SceneObject& canvas) {
  SceneObject* panel = MakePanel(&canvas, "BoosterBar", Motion::FromBottom);
  SceneObject* bar = Node(panel, "Boosters", {0.5f, 0.0f}, kBarCentre, kBarSize);
  AddImage(bar, "Panel");
  const int count = static_cast<int>(std::size(kBoosters));
  for (int i = 0; i < count; ++i)
    BoosterButtonObject(*bar, kBoosters[i], (static_cast<float>(i) - (count - 1) * 0.5f) * kButtonPitch);
  // Added last: it pairs the buttons that exist when it is created.
  bar->AddComponent<BoosterList>();

  BoosterPagePanel<BoosterCut>(canvas, "CutPage", pages::kBoosterCut, TextKey::BoosterCutHint);
  BoosterPagePanel<BoosterFinger>(canvas, "FingerPage", pages::kBoosterFinger, TextKey::BoosterFingerHint);
  BoosterPagePanel<BoosterSwitch>(canvas, "SwitchPage", pages::kBoosterSwitch, TextKey::BoosterSwitchHint);
}

std::vector<UIServer::Page> BoosterPages(const std::vector<std::string>& fieldPanels) {
  std::vector<UIServer::Page> out;
  for (const auto& [page, panel] :
       {std::pair{pages::kBoosterCut, "CutPage"}, std::pair{pages::kBoosterFinger, "FingerPage"},
        std::pair{pages::kBoosterSwitch, "SwitchPage"}}) {
    UIServer::Page p{page, fieldPanels};
    p.panels.push_back(panel);
    out.push_back(std::move(p));
  }
  return out;
}

void BuildBoosterCanvas(engine::Scene& scene) {
  SceneObject* canvas = scene.CreateObject("UI");
  AddCanvas(canvas);
  auto* server = canvas->AddComponent<UIServer>();
  server->defaultPage = pages::kField;
  const std::vector<std::string> field{"BoosterBar", "GameClock"};
  server->pages = {{pages::kField, field}};
  for (UIServer::Page& page : BoosterPages(field))
    server->pages.push_back(std::move(page));
  for (const char* page : {pages::kLevelList, pages::kPause, pages::kNoMoreMoves, pages::kNoMoreTime,
                           pages::kYouWin, pages::kYouLose})
    server->pages.push_back({page, {"?GameClock"}});
  SceneObject* clock = Stretch(canvas, "GameClock");
  clock->AddComponent<CPanel>();
  clock->AddComponent<GamePauseObject>();
  BuildBoosterBar(*canvas);
}

} // namespace chipfall::content
