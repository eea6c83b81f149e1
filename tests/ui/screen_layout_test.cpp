// Needs the SDL backend's fonts to measure the texts; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "content/level_file.hpp"
#include "content/ui/interface.hpp"
#include "content/ui/level_list.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_list.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/ui_walk.hpp"
#include "game/text/language.hpp"
#include "game/ui/field_camera.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/test_scene.hpp"
#include "tests/support/ui_fonts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// A phone, tablet or window: its drawable pixels, pixels per dp, the edges a notch,
// rounded corners or a gesture bar take, and the least size in dp of a button and of a
// board cell there.
struct ScreenCase {
  const char* name;
  int width, height;
  float pixelsPerDp;
  engine::ScreenInsets safe; // top, right, bottom, left
  float buttonDp = 48.0f;
  float cellDp = 28.0f;
};

const ScreenCase kScreens[] = {
    {"phone_360x800", 360, 800, 1.0f, {32, 0, 24, 0}},
    {"phone_412x915_at_2", 824, 1830, 2.0f, {64, 0, 48, 0}},
    {"tablet_768x1024", 768, 1024, 1.0f, {}},
    {"desktop_1280x720", 1280, 720, 1.0f, {}},
    {"window_540x960", 540, 960, 1.0f, {}},
    {"phone_21x9_at_3", 1080, 2520, 3.0f, {96, 0, 60, 0}},
    // A phone turned on its side (the app itself stays upright) fits the upright layout
    // into 345 dp of height: everything shows, smaller than a finger wants.
    {"phone_21x9_landscape_at_3", 2520, 1080, 3.0f, {0, 0, 45, 96}, 25.0f, 18.0f},
    {"tablet_4x3_at_2", 1536, 2048, 2.0f, {40, 0, 40, 0}},
    {"tablet_4x3_landscape_at_2", 2048, 1536, 2.0f, {40, 0, 40, 0}},
};

// Every page, in an order the game can reach them in: a page that keeps another's panels
// ("?TopBar") comes after one that shows them.
const char* const kPages[] = {
    pages::kField,    pages::kBoosterCut,  pages::kBoosterFinger, pages::kBoosterSwitch, pages::kPause,
    pages::kSettings, pages::kNoMoreMoves, pages::kNoMoreTime,    pages::kYouWin,        pages::kYouLose,
    pages::kAllDone,  pages::kLevelList,   pages::kQuitAsk,
};

// Pairs laid over each other on purpose: a booster page's strip covers the bar and the
// pause button so that neither takes a press while it is open.
bool LaidOverOnPurpose(const std::string& a, const std::string& b) {
  const auto pair = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
  return pair("Strip", "Boosters") || pair("Strip", "PauseButton");
}

constexpr float kSlack = 0.5f; // pixels: rounding

bool Inside(const engine::ScreenRect& r, const engine::ScreenRect& area) {
  return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.w <= area.x + area.w + kSlack &&
         r.y + r.h <= area.y + area.h + kSlack;
}
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}
std::string Show(const engine::ScreenRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << " " << r.w << "x" << r.h << ")";
  return out.str();
}

// What a node shows by itself.
bool Draws(const engine::SceneObject& o) {
  if (const auto* image = o.GetComponent<engine::Image>(); image && image->Enabled())
    return image->sprite || image->color.a > 0.0f;
  if (const auto* text = o.GetComponent<engine::Text>(); text && text->Enabled())
    return !text->text.empty();
  return o.GetComponent<engine::Button>() != nullptr;
}

// A node stretched over its whole parent is a layer of it: it groups what is inside it (a
// panel, a mask) or is its backdrop.
bool FillsParent(const engine::SceneObject& o) {
  const auto* r = o.GetComponent<engine::RectTransform>();
  return r && r->anchorMin.x == 0.0f && r->anchorMin.y == 0.0f && r->anchorMax.x == 1.0f &&
         r->anchorMax.y == 1.0f && r->sizeDelta.x == 0.0f && r->sizeDelta.y == 0.0f;
}

struct Laid {
  const engine::SceneObject* object;
  engine::UiLayout layout;
  engine::ScreenRect rect;
};

// One built interface on one screen, in one language, with a 12 x 12 board playing.
class Screen {
public:
  Screen(const ScreenCase& screen, Language language) : screen_(screen), scene_(1) {
    scene_.rt.store.OpenInMemory();
    engine::Input& input = scene_.rt.input;
    input.SetScreenSize(screen.width, screen.height);
    input.SetSafeArea(screen.safe);
    input.SetPixelsPerDp(screen.pixelsPerDp);
    SetLanguage(scene_.rt.store, language);
    content::InterfaceOptions options;
    options.levelFolder = content::DefaultLevelFolder();
    content::BuildInterface(scene_.rt.scene, options);
    scene_.Step();
    auto profile = std::make_shared<LevelProfile>(content::LoadLevelFile(
        std::string(CHIPFALL_SOURCE_DIR) + "/tests/fixtures/edge/12x12-three-colours.json"));
    profile->level = 12;
    LevelButton::StartLevel(profile);
    scene_.Step(60); // the camera is on the board, the goal pop-up shows
  }

  void ShowPage(const std::string& page) {
    UIServer::main->ShowPage(page);
    scene_.Step(30); // every show and hide clip has ended
  }

  engine::ScreenRect SafeRect() const {
    return engine::UiScreen{screen_.width, screen_.height, screen_.safe}.Safe();
  }

  // The visible UI in drawing order.
  std::vector<Laid> Visible() const {
    std::vector<Laid> out;
    engine::WalkUi(scene_.rt.scene, screen_.width, screen_.height, [&](const engine::UiNode& node) {
      if (node.alpha > 0.01f)
        out.push_back({node.object, node.layout, node.layout.rect});
    });
    return out;
  }

  // The board's outer edge on the screen.
  engine::ScreenRect Board() const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 low = scene_.field->SlotPosition(0, 0);
    const engine::Vec3 high = scene_.field->SlotPosition(11, 11);
    const engine::Vec2 a = camera->WorldToScreen({low.x - 0.35f, low.y - 0.35f, 0});
    const engine::Vec2 b = camera->WorldToScreen({high.x + 0.35f, high.y + 0.35f, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  float CellDp() const { return 0.7f * engine::Camera::Main()->PixelsPerUnit() / screen_.pixelsPerDp; }

  engine::RenderList Drawn() const {
    engine::RenderList list;
    engine::BuildRenderList(scene_.rt.scene, screen_.width, screen_.height, list);
    return list;
  }

  const ScreenCase& Case() const { return screen_; }
  testsupport::TestScene& Scene() { return scene_; }

private:
  ScreenCase screen_;
  testsupport::TestScene scene_;
};

// What a node covers on the screen: a text its glyphs, as the window's fonts measure
// them and its alignment places them; a node that draws nothing itself what its children
// cover; anything else its rectangle. None when it covers nothing.
std::optional<engine::ScreenRect> Extent(const engine::SceneObject& o, const std::vector<Laid>& visible,
                                         testsupport::Fonts& fonts) {
  const Laid* l = nullptr;
  for (const Laid& v : visible)
    if (v.object == &o)
      l = &v;
  if (!l)
    return std::nullopt;
  if (const auto* text = o.GetComponent<engine::Text>(); text && text->Enabled() && !text->text.empty()) {
    const float px = text->fontSize * l->layout.scale.y;
    float width = 0.0f;
    int lines = 0;
    std::istringstream in(text->text);
    for (std::string line; std::getline(in, line); ++lines)
      if (const auto size = fonts.Size(line, static_cast<int>(std::lround(px)), text->bold))
        width = std::max(width, static_cast<float>(size->first));
    const float height = lines > 1 ? 1.2f * px * static_cast<float>(lines) : 0.8f * px;
    const engine::ScreenRect& r = l->layout.rect;
    const int column = static_cast<int>(text->alignment) % 3;
    const int row = static_cast<int>(text->alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.x + 0.5f * (r.w - width) : r.x + r.w - width;
    const float y = row == 0 ? r.y + r.h - height : row == 1 ? r.y + 0.5f * (r.h - height) : r.y;
    return engine::ScreenRect{x, y, width, height};
  }
  if (Draws(o))
    return l->layout.rect;
  std::optional<engine::ScreenRect> all;
  for (const engine::SceneObject* child : o.Children())
    if (const auto e = Extent(*child, visible, fonts)) {
      if (!all) {
        all = e;
        continue;
      }
      const float x0 = std::min(all->x, e->x), y0 = std::min(all->y, e->y);
      const float x1 = std::max(all->x + all->w, e->x + e->w), y1 = std::max(all->y + all->h, e->y + e->h);
      all = engine::ScreenRect{x0, y0, x1 - x0, y1 - y0};
    }
  return all;
}

// The widgets that must not cover each other: the children of a node, looking through the
// nodes that only group (panels, masks), in drawing order. A shade over the whole screen
// covers whatever was drawn before it, so a pop-up's box is not compared with the bar
// beneath its shade.
void CheckSiblings(const engine::SceneObject& parent, const std::vector<Laid>& visible,
                   testsupport::Fonts& fonts, const std::string& where) {
  struct Widget {
    const engine::SceneObject* object;
    engine::ScreenRect extent;
  };
  std::vector<Widget> widgets;
  const std::function<void(const engine::SceneObject&)> collect = [&](const engine::SceneObject& node) {
    for (const engine::SceneObject* child : node.Children()) {
      if (child->GetComponent<engine::CoverScreen>()) {
        if (Extent(*child, visible, fonts))
          widgets.clear();
        continue;
      }
      if (FillsParent(*child)) {
        collect(*child);
        continue;
      }
      const auto extent = Extent(*child, visible, fonts);
      if (!extent)
        continue;
      for (const Widget& other : widgets)
        if (Overlap(*extent, other.extent) && !LaidOverOnPurpose(child->Name(), other.object->Name()))
          ADD_FAILURE() << where << ": \"" << child->Name() << "\" " << Show(*extent) << " overlaps \""
                        << other.object->Name() << "\" " << Show(other.extent) << " under \"" << node.Name()
                        << "\"";
      widgets.push_back({child, *extent});
    }
  };
  collect(parent);
  for (const Widget& w : widgets)
    CheckSiblings(*w.object, visible, fonts, where);
}

struct LayoutCase {
  ScreenCase screen;
  Language language;
};

class ScreenLayout : public ::testing::TestWithParam<LayoutCase> {};

// Each page on each screen of the table, in each language: every widget inside the screen
// less its safe area, no widget over a sibling, every text inside its box, every button at
// least 48 dp each way; on the board's pages the board inside the room between the bars,
// with cells of 28 dp at least.
TEST_P(ScreenLayout, EveryPageFitsTheSafeScreen) {
  const LayoutCase& c = GetParam();
  testsupport::Fonts fonts;
  Screen screen(c.screen, c.language);
  const engine::ScreenRect safe = screen.SafeRect();
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    screen.ShowPage(page);
    const std::vector<Laid> visible = screen.Visible();
    ASSERT_FALSE(visible.empty());
    for (const Laid& l : visible) {
      if (!Draws(*l.object) || l.object->GetComponent<engine::CoverScreen>())
        continue;
      EXPECT_TRUE(Inside(l.rect, safe)) << "\"" << l.object->Name() << "\" " << Show(l.rect)
                                        << " is outside the safe screen " << Show(safe);
      if (l.object->GetComponent<engine::Button>()) {
        const float dp = std::min(l.rect.w, l.rect.h) / c.screen.pixelsPerDp;
        EXPECT_GE(dp + 0.01f, c.screen.buttonDp)
            << "button \"" << l.object->Name() << "\" is " << dp << " dp";
      }
    }
    CheckSiblings(UIServer::main->Object(), visible, fonts, page); // the canvas

    for (const engine::DrawCommand& d : screen.Drawn().commands) {
      if (!d.ui || d.kind != engine::DrawKind::Text || d.text.empty() || d.color.a <= 0.01f)
        continue;
      const auto size = fonts.Size(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold);
      if (!size)
        GTEST_SKIP() << "no font to measure \"" << d.text << "\" with";
      EXPECT_LE(static_cast<float>(size->first), d.rect.w + 1.0f)
          << "\"" << d.text << "\" is " << size->first << " px wide in a box of " << d.rect.w;
      EXPECT_LE(0.8f * d.fontPixels, d.rect.h + 1.0f) << "\"" << d.text << "\" is taller than its box";
    }

    const std::string name = page;
    if (name == pages::kField || name.rfind("Booster", 0) == 0) {
      const engine::ScreenRect board = screen.Board();
      EXPECT_TRUE(Inside(board, safe)) << "the board " << Show(board);
      for (const Laid& l : visible)
        for (const char* bar : {"Bar", "Boosters", "PauseButton", "Strip"})
          if (l.object->Name() == bar) {
            EXPECT_FALSE(Overlap(board, l.rect))
                << "the board " << Show(board) << " and \"" << bar << "\" " << Show(l.rect);
          }
      EXPECT_GE(screen.CellDp(), c.screen.cellDp);
    }
  }
}

std::vector<LayoutCase> AllCases() {
  std::vector<LayoutCase> out;
  for (const ScreenCase& s : kScreens)
    for (Language language : {Language::Chinese, Language::English})
      out.push_back({s, language});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.screen.name) + "_" + LanguageCode(info.param.language);
});

// A window turned from portrait to landscape and back in the middle of a level: the board
// is fitted to the new room at once, and the play goes on where it was.
TEST(ScreenLayoutResize, TurningTheScreenMidLevelFitsTheBoardAgainAndKeepsThePlay) {
  Screen screen(kScreens[4], Language::English);
  screen.ShowPage(pages::kField);
  testsupport::TestScene& scene = screen.Scene();
  const int moves = scene.session->movesCount();
  const int score = scene.session->score();
  const auto chips = [&] {
    std::vector<int> ids;
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 12; ++y) {
        const Slot* slot = scene.field->GetSlot(x, y);
        const Chip* chip = slot ? slot->GetChip() : nullptr;
        ids.push_back(chip ? chip->id : -1);
      }
    return ids;
  };
  const std::vector<int> before = chips();
  struct Turn {
    int width, height;
    engine::ScreenInsets safe;
  } turns[] = {{1280, 720, {}}, {720, 1280, {80, 0, 60, 0}}, {540, 960, {}}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(std::to_string(t.width) + "x" + std::to_string(t.height));
    scene.rt.input.SetScreenSize(t.width, t.height);
    scene.rt.input.SetSafeArea(t.safe);
    scene.Step();
    const engine::ScreenRect room = FieldCamera::main->room->ScreenRectangle();
    const engine::ScreenRect board = screen.Board();
    EXPECT_TRUE(Inside(board, room)) << "the board " << Show(board) << " in the room " << Show(room);
    const FieldCamera::View view = FieldCamera::main->BoardView();
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, view.size);
    EXPECT_EQ(UIServer::main->currentPage, pages::kField);
  }
  EXPECT_EQ(scene.session->movesCount(), moves);
  EXPECT_EQ(scene.session->score(), score);
  EXPECT_EQ(chips(), before);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, FieldCamera::FieldSize(12, 12, 540, 960))
      << "back on the first screen, back to the usual zoom";
}

} // namespace
} // namespace chipfall

#endif
