#include "content/ui/interface.hpp"

#include "content/ui/back_key.hpp"

#include "content/art/art_library.hpp"
#include "content/scene_check.hpp"
#include "content/ui/booster_bar.hpp"
#include "content/ui/level_list.hpp"
#include "content/ui/session_buttons.hpp"
#include "content/ui/target_row.hpp"
#include "content/ui/widgets.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/event_system.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/platform/ad_banner_script.hpp"
#include "game/platform/ad_interstitial_script.hpp"
#include "game/text/localized_text.hpp"
#include "game/ui/background_scaler.hpp"
#include "game/ui/cpanel.hpp"
#include "game/ui/feedback.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/game_pause_object.hpp"
#include "game/ui/hud_counters.hpp"
#include "game/ui/level_pages.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/score_bar.hpp"
#include "game/ui/settings_page.hpp"
#include "game/ui/target_row.hpp"
#include "game/ui/ui_server.hpp"

#include <algorithm>
#include <memory>

namespace chipfall::content {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

const Color kGold{1.0f, 0.86f, 0.4f, 1.0f};
const Color kPale{0.8f, 0.84f, 1.0f, 1.0f};
const Color kDim{0.02f, 0.02f, 0.08f, 0.62f};

} // namespace

// The widget helpers (content/ui/widgets.hpp), shared with the booster bar.

engine::SpritePtr Art(const std::string& name) { return ArtLibrary::Get().Sprite(name); }

// Reuses a transform that is already there, so it can be called again on a finished node, as the
// level list does to resize its frame.
engine::RectTransform* Rect(SceneObject* o) {
  auto* r = o->GetComponent<engine::RectTransform>();
  return r ? r : o->AddComponent<engine::RectTransform>();
}

// A fixed-size node anchored at one point of its parent.
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Vec2 pivot) {
  SceneObject* o = parent->GetScene().CreateObject(name, parent);
  auto* r = Rect(o);
  r->Place(anchor, position, size);
  r->pivot = pivot;
  return o;
}

// A node stretched over its parent with these insets.
SceneObject* Stretch(SceneObject* parent, const std::string& name, Vec2 insetMin, Vec2 insetMax) {
  SceneObject* o = parent->GetScene().CreateObject(name, parent);
  auto* r = Rect(o);
  r->anchorMin = {0.0f, 0.0f};
  r->anchorMax = {1.0f, 1.0f};
  r->SetOffsets(insetMin, {-insetMax.x, -insetMax.y});
  return o;
}

SceneObject* Cover(SceneObject* parent, const std::string& name) {
  SceneObject* o = Stretch(parent, name);
  o->AddComponent<engine::CoverScreen>();
  return o;
}

engine::Canvas* AddCanvas(SceneObject* o) {
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->referenceWidth = kLayoutWidth;
  canvas->referenceHeight = kLayoutHeight;
  return canvas;
}

engine::Image* AddImage(SceneObject* o, const std::string& sprite, Color color) {
  auto* img = o->AddComponent<engine::Image>();
  img->sprite = sprite.empty() ? nullptr : Art(sprite);
  img->color = color;
  return img;
}

engine::Text* AddText(SceneObject* o, float size, Color color, bool bold, engine::TextAlign align) {
  auto* t = o->AddComponent<engine::Text>();
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->shadow = true;
  t->alignment = align;
  return t;
}

// A text widget whose words come from the string table, in the current language.
SceneObject* Label(SceneObject* parent, const std::string& name, TextKey key, Vec2 anchor, Vec2 position,
                   Vec2 size, float fontSize, Color color, bool bold) {
  SceneObject* o = Node(parent, name, anchor, position, size);
  AddText(o, fontSize, color, bold);
  o->AddComponent<LocalizedText>()->key = key;
  return o;
}

// A text widget for a number that a counter on it writes.
SceneObject* NumberLabel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                         float fontSize, Color color) {
  SceneObject* o = Node(parent, name, anchor, position, size);
  AddText(o, fontSize, color, true);
  return o;
}

SceneObject* MakeButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                        TextKey caption, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                        std::function<void()> onClick) {
  SceneObject* o = Node(parent, name, anchor, position, size);
  AddImage(o, sprite);
  o->AddComponent<engine::Button>()->AddListener(std::move(onClick));
  SceneObject* text = Stretch(o, "Text", {0, 4}, {0, 0});
  AddText(text, fontSize, {}, true);
  text->AddComponent<LocalizedText>()->key = caption;
  return o;
}

// The show and hide clips of a panel, played on unscaled time by its CPanel.
void AddClips(engine::Animation& anim, Motion motion) {
  auto show = std::make_shared<engine::AnimationClip>();
  auto hide = std::make_shared<engine::AnimationClip>();
  show->name = "Show";
  hide->name = "Hide";
  show->length = 0.25f;
  hide->length = 0.2f;
  show->AddTrack(engine::AnimProperty::Alpha, "", engine::Interpolation::Smooth)
      .Key(0, 0.0f)
      .Key(show->length, 1.0f);
  hide->AddTrack(engine::AnimProperty::Alpha, "", engine::Interpolation::Smooth)
      .Key(0, 1.0f)
      .Key(hide->length, 0.0f);
  switch (motion) {
  case Motion::Fade:
    break;
  case Motion::Pop:
    // The path names the child made by MakePopup, so the box grows while the dim around it only
    // fades. It overshoots to 1.05 at 0.18 s and settles at 1 when the clip ends.
    show->AddTrack(engine::AnimProperty::LocalScale, "Box", engine::Interpolation::Smooth)
        .Key(0, engine::Vec3{0.7f, 0.7f, 1})
        .Key(0.18f, engine::Vec3{1.05f, 1.05f, 1})
        .Key(show->length, engine::Vec3{1, 1, 1});
    hide->AddTrack(engine::AnimProperty::LocalScale, "Box", engine::Interpolation::Smooth)
        .Key(0, engine::Vec3{1, 1, 1})
        .Key(hide->length, engine::Vec3{0.85f, 0.85f, 1});
    break;
  case Motion::FromTop:
  case Motion::FromBottom: {
    // Each offset is large enough to take the contents past the screen edge: the top frame reaches
    // 8 + 178 = 186 units down and moves 220 up, and the pause button's top is at 62 + 42 = 104
    // and moves 160 down.
    const float off = motion == Motion::FromTop ? 220.0f : -160.0f;
    show->AddTrack(engine::AnimProperty::LocalPosition, "", engine::Interpolation::Smooth)
        .Key(0, engine::Vec3{0, off, 0})
        .Key(show->length, engine::Vec3{0, 0, 0});
    hide->AddTrack(engine::AnimProperty::LocalPosition, "", engine::Interpolation::Smooth)
        .Key(0, engine::Vec3{0, 0, 0})
        .Key(hide->length, engine::Vec3{0, off, 0});
    break;
  }
  }
  anim.AddClip(show);
  anim.AddClip(hide);
}

// A panel over the whole screen: the page controller shows and hides it by name.
SceneObject* MakePanel(SceneObject* canvas, const std::string& name, Motion motion) {
  SceneObject* o = Stretch(canvas, name);
  o->AddComponent<engine::CanvasGroup>();
  auto* anim = o->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  AddClips(*anim, motion);
  auto* panel = o->AddComponent<CPanel>();
  // These must equal the clip names set in AddClips.
  panel->show = "Show";
  panel->hide = "Hide";
  return o;
}

namespace {

// A dimmed screen with a box in its middle, for the offers and the end pages. The dim
// takes presses, so the board beneath cannot be played.
SceneObject* MakePopup(SceneObject* canvas, const std::string& name, TextKey title, float height,
                       SceneObject** box) {
  SceneObject* panel = MakePanel(canvas, name, Motion::Pop);
  AddImage(Cover(panel, "Dim"), "", kDim);
  *box = Node(panel, "Box", {0.5f, 0.5f}, {0, 20}, {440, height});
  AddImage(*box, "Panel");
  Label(*box, "Title", title, {0.5f, 1.0f}, {0, -58}, {424, 70}, 46, kGold, true);
  return panel;
}

SceneObject* StarRow(SceneObject* parent, Vec2 position, float size, float gap) {
  // The row is exactly as wide as its stars and gaps: size 96 and gap 14 give 316 units, with star
  // centres at -110, 0 and 110.
  SceneObject* row = Node(parent, "Stars", {0.5f, 1.0f}, position, {3 * size + 2 * gap, size});
  const StarType types[] = {StarType::First, StarType::Second, StarType::Third};
  for (int i = 0; i < 3; ++i) {
    // The middle star stands a little higher, as on a podium.
    SceneObject* s = Node(row, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                          {(i - 1) * (size + gap), i == 1 ? size * 0.18f : 0.0f}, {size, size});
    // The star starts out empty; ScoreStar on the same object holds both pictures and the type
    // that tells it which star it stands for.
    AddImage(s, "Star_Empty")->preserveAspect = true;
    auto* star = s->AddComponent<ScoreStar>();
    star->fullStar = Art("Star_Full");
    star->emptyStar = Art("Star_Empty");
    star->starType = types[i];
  }
  return row;
}

// Both the caption and the value of one counter of the in-game bar.
template <class Counter>
SceneObject* CounterBox(SceneObject* parent, const std::string& name, TextKey caption, Vec2 anchor,
                        Vec2 position, float valueSize) {
  SceneObject* box = Node(parent, name, anchor, position, {140, 86});
  Label(box, "Caption", caption, {0.5f, 1.0f}, {0, -16}, {140, 28}, 20, kPale);
  SceneObject* value = NumberLabel(box, "Value", {0.5f, 0.0f}, {0, 30}, {140, 52}, valueSize);
  value->AddComponent<Counter>();
  return box;
}

// The goals whose bar shows a box: the box of the goal, or of its budget.
std::vector<FieldTarget> GoalsWithBox(GoalBox box) {
  return GoalRegistry::TargetsWhere([box](const Goal& goal) { return goal.Box() == box; });
}
std::vector<FieldTarget> GoalsWithBudget(BudgetKind budget) {
  return GoalRegistry::TargetsWhere([budget](const Goal& goal) { return goal.Budget() == budget; });
}

SceneObject* Mask(SceneObject* parent, const std::string& name, std::vector<FieldTarget> visible,
                  bool hiddenByTargetRow = false) {
  SceneObject* o = Stretch(parent, name);
  auto* mask = o->AddComponent<ModeMask>();
  mask->visibleMask = std::move(visible);
  mask->hiddenByTargetRow = hiddenByTargetRow;
  return o;
}

void BuildTopBar(SceneObject* canvas) {
  SceneObject* panel = MakePanel(canvas, "TopBar", Motion::FromTop);
  SceneObject* bar = Node(panel, "Bar", {0.5f, 1.0f}, {0, -8}, {524, 178}, {0.5f, 1.0f});
  AddImage(bar, "Panel");

  SceneObject* level = NumberLabel(bar, "Level", {0.0f, 1.0f}, {84, -30}, {150, 34}, 24, kGold);
  level->AddComponent<LevelCounter>();

  // Left: what wins the level (its goal's box, or the row of its targets); right: what
  // runs out.
  CounterBox<TargetScoreCounter>(Mask(bar, "ScoreGoal", GoalsWithBox(GoalBox::TargetScore), true), "Target",
                                 TextKey::TargetCaption, {0.0f, 0.0f}, {84, 60}, 30);
  CounterBox<JellyCounter>(Mask(bar, "JellyGoal", GoalsWithBox(GoalBox::JellyLeft), true), "Jelly",
                           TextKey::JellyCaption, {0.0f, 0.0f}, {84, 60}, 30);
  BuildTargetRow(bar, "Targets", {0.0f, 0.0f}, {84, 64}, {150, 96}, 30)
      ->GetComponent<TargetRow>()
      ->TakeFlights();
  CounterBox<MoveCounter>(Mask(bar, "MovesLeft", GoalsWithBudget(BudgetKind::Moves)), "Moves",
                          TextKey::MovesCaption, {1.0f, 0.0f}, {-84, 74}, 44);
  CounterBox<Timer>(Mask(bar, "TimeLeft", GoalsWithBudget(BudgetKind::Time)), "Time", TextKey::TimeCaption,
                    {1.0f, 0.0f}, {-80, 74}, 34);

  // Middle: the score, its bar, a notch and a star at each star score.
  Label(bar, "ScoreCaption", TextKey::ScoreCaption, {0.5f, 1.0f}, {0, -26}, {200, 26}, 20, kPale);
  SceneObject* score = NumberLabel(bar, "Score", {0.5f, 1.0f}, {0, -66}, {220, 52}, 42);
  score->AddComponent<ScoreCounter>();

  // Narrower than the gap between the side counters, so that the star at its right end
  // keeps clear of the widest time ("01:40").
  SceneObject* sliderObject = Node(bar, "ScoreBar", {0.5f, 0.0f}, {0, 38}, {190, 22});
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  slider->background = Art("Bar_Back");
  slider->fill = Art("Bar_Fill");
  slider->backgroundColor = {};
  slider->fillColor = {};
  sliderObject->AddComponent<ScoreBar>();
  const StarType types[] = {StarType::First, StarType::Second, StarType::Third};
  for (int i = 0; i < 3; ++i) {
    SceneObject* notch =
        Node(sliderObject, "Notch" + std::to_string(i + 1), {0.0f, 0.5f}, {0, 0}, {4, 26}, {0.0f, 0.5f});
    AddImage(notch, "", {1, 1, 1, 0.75f})->raycastTarget = false;
    notch->AddComponent<ScoreBarNotch>()->star = types[i];
    SceneObject* s = Node(notch, "Star", {0.5f, 0.5f}, {0, 24}, {30, 30});
    AddImage(s, "Star_Empty")->preserveAspect = true;
    auto* star = s->AddComponent<ScoreStar>();
    star->fullStar = Art("Star_Full");
    star->emptyStar = Art("Star_Empty");
    star->starType = types[i];
  }
}

// The level's goal over the middle of the board for a moment at each fresh start.
void BuildGoalPopup(SceneObject* canvas) {
  SceneObject* popup = Stretch(canvas, "GoalPopup");
  auto* group = popup->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false; // the board beneath stays playable
  SceneObject* box = Node(popup, "Box", {0.5f, 0.5f}, {0, 40}, {510, 120});
  AddImage(box, "Panel")->raycastTarget = false;
  Label(box, "Goal", TextKey::GoalScore, {0.5f, 0.5f}, {0, 0}, {486, 80}, GoalPopup::kFontSize, kGold, true);
  BuildTargetRow(box, "Icons", {0.5f, 0.5f}, {0, 0}, {440, GoalPopup::kRowHeight}, 30);
  box->SetActive(false);
  popup->AddComponent<GoalPopup>();
}

void BuildBottomBar(SceneObject* canvas) {
  SceneObject* panel = MakePanel(canvas, "BottomBar", Motion::FromBottom);
  // Beside the booster bar, which stays at the middle of a wide screen.
  MakeButton(panel, "PauseButton", "Button_Round", TextKey::PauseGlyph, {0.5f, 0.0f}, {-208, 62}, {84, 84},
             34, [] { ShowPageSafely(pages::kPause); });
}

void BuildLevelList(SceneObject* canvas, const InterfaceOptions& options, Interface& out) {
  SceneObject* panel = MakePanel(canvas, "LevelList", Motion::Fade);
  // A banner while the player chooses a level.
  panel->AddComponent<AdBannerScript>();
  // Opaque enough to hold the menu over whatever the camera shows.
  AddImage(Cover(panel, "Shade"), "", {0.05f, 0.04f, 0.14f, 0.35f});
  Label(panel, "Title", TextKey::GameTitle, {0.5f, 1.0f}, {0, -120}, {500, 100}, 76, kGold, true);
  Label(panel, "Subtitle", TextKey::ChooseLevel, {0.5f, 1.0f}, {0, -196}, {400, 40}, 28, kPale);
  SceneObject* frame = Node(panel, "Frame", {0.5f, 1.0f}, {0, -240}, {510, 560}, {0.5f, 1.0f});
  AddImage(frame, "Panel");
  SceneObject* grid = Node(frame, "LevelGrid", {0.5f, 1.0f}, {0, -4}, {512, 540}, {0.5f, 1.0f});
  // Four buttons to a row fill 512 units; a little smaller, they keep clear of the frame.
  grid->SetLocalScale({0.9f, 0.9f, 1.0f});
  out.levelGrid = grid;
  const int count = options.levelFolder.empty() ? 0 : BuildLevelButtons(*grid, options.levelFolder);
  // The frame fits the rows of one page (four to a row, 134 units each).
  const int rows = (std::min(count, kLevelsPerPage) + 3) / 4;
  Rect(frame)->sizeDelta.y = std::max(160.0f, 60.0f + 0.9f * 134.0f * static_cast<float>(rows));
  // Under the frame: the arrows and "page / pages", shown when there is more than a page.
  const float below = -240.0f - Rect(frame)->sizeDelta.y - 50.0f;
  auto* pages = grid->AddComponent<LevelPages>();
  pages->perPage = kLevelsPerPage;
  SceneObject* previous =
      MakeButton(panel, "PreviousPage", "Button_Round", TextKey::PreviousPageGlyph, {0.5f, 1.0f},
                 {-150, below}, {76, 76}, 36, [pages] { pages->PreviousPage(); });
  SceneObject* next = MakeButton(panel, "NextPage", "Button_Round", TextKey::NextPageGlyph, {0.5f, 1.0f},
                                 {150, below}, {76, 76}, 36, [pages] { pages->NextPage(); });
  SceneObject* caption =
      Label(panel, "PageNumber", TextKey::PageNumber, {0.5f, 1.0f}, {0, below}, {200, 40}, 30, kPale);
  pages->previous = previous->GetComponent<engine::Button>();
  pages->next = next->GetComponent<engine::Button>();
  pages->caption = caption->GetComponent<LocalizedText>();
  Label(panel, "HowTo", TextKey::HowToPlay, {0.5f, 0.0f}, {0, 130}, {500, 36}, 24, kPale);
  MakeButton(panel, "SettingsButton", "Button", TextKey::SettingsButton, {0.5f, 0.0f}, {0, 62}, {220, 72}, 28,
             [] { SettingsPage::Open(); });
}

void BuildPause(SceneObject* canvas) {
  SceneObject* box = nullptr;
  MakePopup(canvas, "Pause", TextKey::PauseTitle, 430, &box);
  MakeButton(box, "Resume", "Button_Green", TextKey::Resume, {0.5f, 0.5f}, {0, 56}, {260, 86}, 32,
             [] { ShowPageSafely(pages::kField); });
  MakeButton(box, "PauseSettings", "Button", TextKey::SettingsButton, {0.5f, 0.5f}, {0, -44}, {260, 76}, 30,
             [] { SettingsPage::Open(); });
  MakeButton(box, "Quit", "Button", TextKey::Quit, {0.5f, 0.5f}, {0, -140}, {260, 76}, 30,
             [] { QuitLevel(); });
}

// The caption of a button made by MakeButton.
LocalizedText* Caption(SceneObject* button) {
  return button->FindChild("Text")->GetComponent<LocalizedText>();
}

// Music and sound: an on/off button, then a volume row of "-", the level and "+".
void BuildSettings(SceneObject* canvas) {
  SceneObject* box = nullptr;
  SceneObject* panel = MakePopup(canvas, "Settings", TextKey::SettingsTitle, 660, &box);
  auto* page = panel->AddComponent<SettingsPage>();
  auto with = [page](void (SettingsPage::*op)()) { return [page, op] { (page->*op)(); }; };
  auto volume = [page](void (SettingsPage::*op)(int), int delta) {
    return [page, op, delta] { (page->*op)(delta); };
  };
  const int step = SettingsPage::kVolumeStep;
  struct Row {
    const char* name;
    float y;
    void (SettingsPage::*toggle)();
    void (SettingsPage::*change)(int);
    engine::Ref<LocalizedText> SettingsPage::*toggleText;
    engine::Ref<LocalizedText> SettingsPage::*levelText;
  };
  const Row rows[] = {
      {"Music", 176, &SettingsPage::ToggleMusic, &SettingsPage::ChangeMusicVolume, &SettingsPage::musicToggle,
       &SettingsPage::musicLevel},
      {"Sound", 6, &SettingsPage::ToggleSound, &SettingsPage::ChangeSoundVolume, &SettingsPage::soundToggle,
       &SettingsPage::soundLevel},
  };
  for (const Row& row : rows) {
    const std::string name = row.name;
    page->*row.toggleText = Caption(MakeButton(box, name + "Toggle", "Button", TextKey::MusicOn, {0.5f, 0.5f},
                                               {0, row.y}, {320, 72}, 28, with(row.toggle)));
    MakeButton(box, name + "Less", "Button_Round", TextKey::VolumeDown, {0.5f, 0.5f}, {-140, row.y - 80},
               {72, 72}, 34, volume(row.change, -step));
    page->*row.levelText = Label(box, name + "Level", TextKey::VolumePercent, {0.5f, 0.5f}, {0, row.y - 80},
                                 {200, 50}, 26, kPale)
                               ->GetComponent<LocalizedText>();
    MakeButton(box, name + "More", "Button_Round", TextKey::VolumeUp, {0.5f, 0.5f}, {140, row.y - 80},
               {72, 72}, 34, volume(row.change, step));
  }
  page->language = Caption(MakeButton(box, "LanguageToggle", "Button", TextKey::LanguageName, {0.5f, 0.5f},
                                      {0, -168}, {340, 72}, 28, with(&SettingsPage::ToggleLanguage)));
  MakeButton(box, "Back", "Button_Green", TextKey::Back, {0.5f, 0.5f}, {0, -256}, {240, 76}, 30,
             with(&SettingsPage::Back));
}

void BuildQuitAsk(SceneObject* canvas) {
  SceneObject* box = nullptr;
  MakePopup(canvas, "QuitAsk", TextKey::QuitGameQuestion, 330, &box);
  engine::Scene* scene = &canvas->GetScene();
  MakeButton(box, "QuitGame", "Button", TextKey::Quit, {0.5f, 0.5f}, {0, 10}, {260, 86}, 32,
             [scene] { scene->World().app.quitRequested = true; });
  MakeButton(box, "Stay", "Button_Green", TextKey::KeepPlaying, {0.5f, 0.5f}, {0, -100}, {260, 86}, 32,
             [] { ShowPageSafely(pages::kLevelList); });
}

// After the last level, the win page's "next" leads here.
void BuildAllDone(SceneObject* canvas) {
  SceneObject* box = nullptr;
  MakePopup(canvas, "AllDone", TextKey::AllLevelsDoneTitle, 330, &box);
  Label(box, "Text", TextKey::AllLevelsDoneText, {0.5f, 1.0f}, {0, -130}, {400, 40}, 26, kPale);
  MakeButton(box, "Menu", "Button_Green", TextKey::LevelsButton, {0.5f, 0.0f}, {0, 60}, {260, 86}, 32,
             [] { ShowPageSafely(pages::kLevelList); });
}

void BuildOffer(SceneObject* canvas, const std::string& name, TextKey title, TextKey text, TextKey more,
                std::function<void()> onMore) {
  SceneObject* box = nullptr;
  MakePopup(canvas, name, title, 400, &box);
  Label(box, "Text", text, {0.5f, 1.0f}, {0, -130}, {400, 40}, 26, kPale);
  MakeButton(box, "More", "Button_Green", more, {0.5f, 0.5f}, {0, -20}, {280, 90}, 34, std::move(onMore));
  MakeButton(box, "GiveUp", "Button", TextKey::GiveUp, {0.5f, 0.5f}, {0, -128}, {200, 74}, 28,
             [] { ContinueLevel(); });
}

void BuildEndPage(SceneObject* canvas, bool win) {
  SceneObject* box = nullptr;
  SceneObject* page =
      MakePopup(canvas, win ? "YouWin" : "YouLose", win ? TextKey::WinTitle : TextKey::LoseTitle, 520, &box);
  // An interstitial each time a level ends: the panels start hidden, so the first end asks
  // for one too. The game goes on whether or not it is ever shown.
  page->AddComponent<AdInterstitialScript>();
  // The message that matches the result: "New best!" under the stars, "So close!" or
  // "Keep trying!" under the title.
  SceneObject* message =
      NumberLabel(box, win ? "NewBest" : "Text", {0.5f, 1.0f}, {0, win ? -228.0f : -150.0f}, {400, 44},
                  win ? 28 : 30, win ? kGold : kPale);
  message->AddComponent<ResultMessage>()->win = win;
  if (win)
    StarRow(box, {0, -150}, 96, 14);
  Label(box, "ScoreCaption", TextKey::ScoreCaption, {0.5f, 0.5f}, {0, 24}, {300, 30}, 22, kPale);
  NumberLabel(box, "Score", {0.5f, 0.5f}, {0, -16}, {300, 56}, 48)->AddComponent<ScoreCounter>();
  if (win) {
    MakeButton(box, "Next", "Button_Green", TextKey::NextLevel, {0.5f, 0.0f}, {0, 150}, {280, 86}, 32,
               [] { NextLevel(); });
    MakeButton(box, "Again", "Button", TextKey::PlayAgain, {0.5f, 0.0f}, {-74, 60}, {132, 72}, 26,
               [] { RestartLevel(); });
    MakeButton(box, "Menu", "Button", TextKey::LevelsButton, {0.5f, 0.0f}, {74, 60}, {132, 72}, 26,
               [] { ShowPageSafely(pages::kLevelList); });
  } else {
    MakeButton(box, "Retry", "Button_Green", TextKey::Retry, {0.5f, 0.0f}, {0, 150}, {280, 86}, 32,
               [] { RestartLevel(); });
    MakeButton(box, "Menu", "Button", TextKey::LevelsButton, {0.5f, 0.0f}, {0, 60}, {200, 72}, 26,
               [] { ShowPageSafely(pages::kLevelList); });
  }
}

} // namespace

Interface BuildInterface(engine::Scene& scene, const InterfaceOptions& options) {
  Interface out;

  // The camera starts in the menu view; the backdrop rides with it.
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.09f, 0.07f, 0.2f, 1.0f};
  cameraObject->AddComponent<FieldCamera>();
  out.camera = camera;
  SceneObject* background = scene.CreateObject("Background", cameraObject);
  background->SetLocalPosition({0, 0, 10});
  auto* sr = background->AddComponent<engine::SpriteRenderer>(Art("Background"));
  sr->sortingLayer = engine::kLayerBackground;
  // The backdrop is 17.8 units tall at scale 1; at 0.2 per unit of zoom it covers the
  // view at any zoom from the menu's to a 12 x 12 board's.
  background->AddComponent<BackgroundScaler>()->targetCamera = camera;

  if (!engine::EventSystem::main)
    scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();

  SceneObject* canvasObject = scene.CreateObject("UI");
  AddCanvas(canvasObject);
  out.canvas = canvasObject;
  // Between the in-game bar and the booster bar: the board keeps out of both.
  cameraObject->GetComponent<FieldCamera>()->room =
      Rect(Stretch(canvasObject, "BoardRoom", {0, kBoardRoomBottom}, {0, kBoardRoomTop}));
  auto* server = canvasObject->AddComponent<UIServer>();
  server->defaultPage = options.defaultPage;
  const std::vector<std::string> field{"TopBar", "BottomBar", "BoosterBar", "GameClock"};
  // Each page and the panels it shows; a pop-up's panel is named after its page.
  server->pages = {
      {pages::kLevelList, {"LevelList"}},
      {pages::kField, field},
      // The bar stays as it is behind the pop-ups; without the game clock they pause.
      {pages::kPause, {"Pause", "?TopBar"}},
      // Over the level list or the paused board, whichever opened it.
      {pages::kSettings, {"Settings", "?TopBar", "?LevelList"}},
      {pages::kNoMoreMoves, {"NoMoreMoves", "?TopBar"}},
      {pages::kNoMoreTime, {"NoMoreTime", "?TopBar"}},
      {pages::kYouWin, {"YouWin"}},
      {pages::kYouLose, {"YouLose"}},
      {pages::kQuitAsk, {"QuitAsk", "?LevelList"}},
      {pages::kAllDone, {"AllDone"}},
  };
  for (UIServer::Page& page : BoosterPages(field))
    server->pages.push_back(std::move(page));

  BuildLevelList(canvasObject, options, out);
  BuildTopBar(canvasObject);
  BuildBottomBar(canvasObject);
  BuildGoalPopup(canvasObject);
  BuildBoosterBar(*canvasObject);
  // The game runs while this panel is shown.
  SceneObject* clock = Stretch(canvasObject, "GameClock");
  clock->AddComponent<CPanel>();
  clock->AddComponent<GamePauseObject>();
  BuildPause(canvasObject);
  BuildSettings(canvasObject);
  BuildOffer(canvasObject, "NoMoreMoves", TextKey::OutOfMoves, TextKey::MoreMovesQuestion,
             TextKey::MoreMovesButton, [] { AddExtraMoves(); });
  BuildOffer(canvasObject, "NoMoreTime", TextKey::OutOfTime, TextKey::MoreTimeQuestion,
             TextKey::MoreTimeButton, [] { AddExtraTime(); });
  BuildEndPage(canvasObject, true);
  BuildEndPage(canvasObject, false);
  BuildQuitAsk(canvasObject);
  BuildAllDone(canvasObject);
#ifdef __EMSCRIPTEN__
  canvasObject->AddComponent<BackKey>()->canQuit = false; // a page has nothing to quit to
#else
  canvasObject->AddComponent<BackKey>();
#endif
  RequireMade("the interface builder",
              {{"UIServer", UIServer::main != nullptr}, {"FieldCamera", FieldCamera::main != nullptr}});
  return out;
}

} // namespace chipfall::content
