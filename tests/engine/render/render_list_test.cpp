/*
 * Checks how a scene becomes a list of draw commands and how two such lists are compared. The
 * first tests fill a World, then let its DrawRecorder record the runtime once and read order,
 * pixel positions, sizes and colours from the returned list, so the scene has to be complete
 * before Record. The last two build lists by hand with ThreeKinds and feed them to SameDrawing and
 * ForEachChange. No state passes from one test to the next, as each makes its own World or lists.
 */
#include "engine/backend/headless/draw_recorder.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// At 100 pixels per unit the default square is 0.7 units wide. Each call creates a new texture, so
// two squares of equal size still count as different pictures when lists are compared.
SpritePtr Square(int px = 70) { return Sprite::Create(Texture::Create(px, px, "Square"), 100.0f); }

// A runtime with a 540 x 960 screen and a camera at the world's origin, so world (0, 0) lands on
// pixel (270, 480).
struct World {
  Runtime rt;
  DrawRecorder recorder;
  Camera* camera = nullptr;
  World() {
    rt.input.SetScreenSize(540, 960);
    auto* cam = rt.scene.CreateObject("Main Camera");
    cam->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // Half the view's height in units: 2 * 4.8 = 9.6 units fill 960 pixels, hence the scale.
    // Across, 540 pixels show 5.4 units, from -2.7 to 2.7. The pixel values expected below rest on
    // this.
    camera->orthographicSize = 4.8f; // 100 pixels per unit
  }
  // Adds a 70-pixel square in a new object and returns the renderer, not the object. Commands
  // carry the renderer's id as their source, so tests compare against Id() of this pointer.
  SpriteRenderer* Sprite(const char* name, int layer, int order, Vec3 at = {}) {
    auto* o = rt.scene.CreateObject(name);
    o->SetPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>(Square());
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  }
};

TEST(RenderList, WorldSortsByLayerOrderThenCreationAndUiComesLast) {
  World w;
  auto* canvas = w.rt.scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* label = w.rt.scene.CreateObject("Label", canvas);
  label->AddComponent<RectTransform>();
  label->AddComponent<Text>()->text = "Score";
  // ChipB is created before ChipA on purpose: with equal layer and order, creation decides, not
  // the name. Effect has order -5 yet follows Raised with order 3, because the layer is compared
  // before the order. The label exists before every sprite and still comes last.
  auto* chipB = w.Sprite("ChipB", kLayerChips, 0);
  auto* bg = w.Sprite("Background", kLayerBackground, 0);
  auto* chipA = w.Sprite("ChipA", kLayerChips, 0);
  auto* effect = w.Sprite("Effect", kLayerEffects, -5);
  auto* raised = w.Sprite("Raised", kLayerChips, 3);
  const RenderList& list = w.recorder.Record(w.rt);
  std::vector<HandleId> order;
  for (const DrawCommand& c : list.commands)
    order.push_back(c.source);
  const std::vector<HandleId> expected = {bg->Id(),     chipB->Id(),  chipA->Id(),
                                          raised->Id(), effect->Id(), label->GetComponent<Text>()->Id()};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(list.commands.back().ui);
  EXPECT_EQ(list.CountUi(), 1);
  EXPECT_EQ(list.Count(DrawKind::Text), 1);
}

TEST(RenderList, SpritePlacementInPixels) {
  World w;
  auto* sr = w.Sprite("Chip", kLayerChips, 0, {0.7f, -0.7f, 0});
  sr->Object().SetLocalScale({-2.0f, 1.0f, 1.0f});
  const RenderList& list = w.recorder.Record(w.rt);
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& d = list.commands[0];
  // Pixel y grows upwards like world y: -0.7 units is 70 pixels below the centre, 480 - 70 = 410.
  // The x scale of -2 doubles the width to 140 and shows up as flipX, so the size itself stays
  // positive.
  EXPECT_NEAR(d.center.x, 270.0f + 70.0f, 1e-3f);
  EXPECT_NEAR(d.center.y, 480.0f - 70.0f, 1e-3f);
  EXPECT_NEAR(d.size.x, 140.0f, 1e-3f);
  EXPECT_NEAR(d.size.y, 70.0f, 1e-3f);
  EXPECT_TRUE(d.flipX); // a negative scale mirrors
  EXPECT_FALSE(d.flipY);
}

TEST(RenderList, HiddenDisabledTransparentAndOffscreenAreNotDrawn) {
  World w;
  auto* visible = w.Sprite("Visible", kLayerDefault, 0);
  w.Sprite("Inactive", kLayerDefault, 0)->Object().SetActive(false);
  w.Sprite("Disabled", kLayerDefault, 0)->SetEnabled(false);
  w.Sprite("Clear", kLayerDefault, 0)->color.a = 0.0f;
  w.Sprite("Far", kLayerDefault, 0, {50.0f, 0.0f, 0.0f});
  // The view ends at x = 2.7 and this square reaches from 2.55 to 3.25, so it must be kept
  // although its centre is outside. The one at 50 has no part in view.
  w.Sprite("Edge", kLayerDefault, 0, {2.9f, 0.0f, 0.0f}); // half on screen
  const RenderList& list = w.recorder.Record(w.rt);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].source, visible->Id());
  EXPECT_EQ(w.recorder.Frames(), 1);
}

TEST(RenderList, LinesAndParticlesAreListed) {
  World w;
  auto* line = w.rt.scene.CreateObject("Lightning")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->startWidth = 0.1f;
  line->endWidth = 0.3f;
  line->sortingLayer = kLayerEffects;
  auto* ps = w.rt.scene.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  ps->Stop(true); // it started when it was added
  // Set after the stop and before Play, so that the new start emits exactly the four particles
  // counted below.
  ps->burstCount = 4;
  ps->Play();
  const RenderList& list = w.recorder.Record(w.rt);
  ASSERT_EQ(list.Count(DrawKind::Line), 1);
  EXPECT_EQ(list.Count(DrawKind::Sprite), 4);
  const DrawCommand& l = list.commands.back(); // effects layer draws after default
  ASSERT_EQ(l.kind, DrawKind::Line);
  ASSERT_EQ(l.points.size(), 3u);
  // Widths are given per point and run evenly from start to end: 0.1 units is 10 pixels, 0.3 is
  // 30, and the middle of the three points gets 20.
  EXPECT_NEAR(l.widths[0], 10.0f, 1e-3f);
  EXPECT_NEAR(l.widths[1], 20.0f, 1e-3f);
  EXPECT_NEAR(l.points[2].y, 580.0f, 1e-3f);
}

TEST(RenderList, UiImagesFillAndSlidersAndGroups) {
  World w;
  auto* canvas = w.rt.scene.CreateObject("Canvas");
  // With no reference height one canvas unit is one pixel, so the sizes passed to Place can be
  // compared directly with the recorded ones.
  canvas->AddComponent<Canvas>()->referenceHeight = 0.0f;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* bar = w.rt.scene.CreateObject("Bar", canvas);
  bar->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 20});
  bar->AddComponent<Slider>()->SetValue(0.25f);
  auto* star = w.rt.scene.CreateObject("Star", canvas);
  star->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {50, 50}, {40, 40});
  auto* img = star->AddComponent<Image>();
  img->sprite = Square(64);
  img->fillAmount = 0.5f;
  const RenderList& list = w.recorder.Record(w.rt);
  ASSERT_EQ(list.commands.size(), 3u);
  // The slider supplies the first two commands, the second being its fill: 200 * 0.25 = 50 pixels.
  // The group's alpha of 0.5 reaches it from the canvas above, which is why doubling its alpha
  // gives 1.
  EXPECT_NEAR(list.commands[1].rect.w, 50.0f, 1e-3f); // a quarter of the bar
  EXPECT_NEAR(list.commands[1].color.a * 2.0f, 1.0f, 1e-4f);
  // A half-filled image is cropped, not squeezed: the width falls from 40 to 20 and the texture
  // part from 64 to 32 texels, so the picture keeps its scale.
  EXPECT_NEAR(list.commands[2].size.x, 20.0f, 1e-3f);
  EXPECT_EQ(list.commands[2].uv.w, 32);
}

// "\n" breaks UI text into lines, one command each, the block placed by the alignment's
// row and each line by its column; empty lines only take their room.
TEST(RenderList, UiTextBreaksIntoLinesAtNewlines) {
  struct Case {
    TextAlign alignment;
    // The rectangle is centred on y = 450 and ends at 500. Three lines, the empty one included,
    // make a block of 3 * 24 = 72 pixels: its top is at 500, at 450 + 36 = 486, or at 400 + 72 =
    // 472.
    float firstTop; // the first line's upper edge, pixels from the bottom
  };
  // A 100-pixel-high rectangle from y = 400; 20-pixel glyphs, so 24-pixel lines.
  const Case cases[] = {
      {TextAlign::UpperLeft, 500.0f},
      {TextAlign::MiddleCenter, 450.0f + 36.0f},
      {TextAlign::LowerRight, 400.0f + 72.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    World w;
    auto* canvas = w.rt.scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceHeight = 0.0f;
    auto* label = w.rt.scene.CreateObject("Label", canvas);
    label->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {100, 450}, {200, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "IGNORE\n\nDEFLOG";
    text->fontSize = 20.0f;
    text->alignment = c.alignment;
    const RenderList& list = w.recorder.Record(w.rt);
    ASSERT_EQ(list.Count(DrawKind::Text), 2);
    const DrawCommand& first = list.commands[0];
    const DrawCommand& second = list.commands[1];
    EXPECT_EQ(first.text, "IGNORE");
    EXPECT_EQ(second.text, "DEFLOG");
    EXPECT_NEAR(first.rect.y + first.rect.h, c.firstTop, 1e-3f);
    EXPECT_NEAR(first.rect.h, 24.0f, 1e-3f);
    EXPECT_NEAR(first.rect.y - second.rect.y, 48.0f, 1e-3f); // the empty line between
    EXPECT_NEAR(first.rect.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.rect.w, 200.0f, 1e-3f);
    // Each line keeps the column and is centred on its own row.
    EXPECT_EQ(static_cast<int>(first.alignment) % 3, static_cast<int>(c.alignment) % 3);
    // Alignments count row by row with three columns each, so % 3 is the column and / 3 the row.
    // Row 1 is the middle one: the block's row is already spent in placing the lines, and
    // LowerRight text yields lines that are middle right.
    EXPECT_EQ(static_cast<int>(first.alignment) / 3, 1);
  }
}

} // namespace

namespace {

// One command of each kind, as a frame of a small screen would list them.
RenderList ThreeKinds() {
  RenderList list;
  list.screenWidth = 64;
  list.screenHeight = 48;
  DrawCommand sprite;
  sprite.kind = DrawKind::Sprite;
  // This is a new picture on every call, so a second list has to take over the first one's sprite
  // before the two can compare as equal.
  sprite.sprite = Square(8);
  sprite.uv = {0, 0, 8, 8};
  sprite.center = {10, 10};
  sprite.size = {8, 8};
  sprite.color = {1, 1, 1, 1};
  DrawCommand line;
  line.kind = DrawKind::Line;
  line.points = {{0, 0}, {5, 5}};
  line.widths = {1, 2};
  line.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  DrawCommand text;
  text.kind = DrawKind::Text;
  text.text = "12";
  text.rect = {0, 0, 30, 10};
  text.fontPixels = 9;
  list.commands = {sprite, line, text};
  return list;
}

TEST(RenderList, SameDrawingSeesEveryChangeOnTheScreen) {
  const RenderList base = ThreeKinds();
  {
    RenderList same = ThreeKinds();
    same.commands[0].sprite = base.commands[0].sprite;
    same.commands[0].source = HandleId{7, 9}; // who asked does not show
    // The sorting order is ignored too; what counts is the place in the list, as the swapped
    // commands below show.
    same.commands[0].order = 3;
    EXPECT_TRUE(SameDrawing(base, same));
  }
  struct Change {
    const char* what;
    void (*apply)(RenderList&);
  };
  const Change changes[] = {
      {"screen size", [](RenderList& l) { l.screenWidth = 65; }},
      {"clear colour", [](RenderList& l) { l.clearColor.g = 0.5f; }},
      {"one command more", [](RenderList& l) { l.commands.push_back(l.commands[0]); }},
      {"order of commands", [](RenderList& l) { std::swap(l.commands[0], l.commands[1]); }},
      {"sprite moved", [](RenderList& l) { l.commands[0].center.x += 0.25f; }},
      {"sprite grown", [](RenderList& l) { l.commands[0].size.y += 1; }},
      {"sprite turned", [](RenderList& l) { l.commands[0].rotation = 90; }},
      {"sprite flipped", [](RenderList& l) { l.commands[0].flipX = true; }},
      {"sprite faded", [](RenderList& l) { l.commands[0].color.a = 0.5f; }},
      {"sprite cropped", [](RenderList& l) { l.commands[0].uv.w = 4; }},
      {"other picture", [](RenderList& l) { l.commands[0].sprite = Square(8); }},
      {"line bent", [](RenderList& l) { l.commands[1].points[1].y = 6; }},
      {"line thicker", [](RenderList& l) { l.commands[1].widths[0] = 3; }},
      {"line recoloured", [](RenderList& l) { l.commands[1].colors[1].b = 1; }},
      {"text changed", [](RenderList& l) { l.commands[2].text = "13"; }},
      {"text bigger", [](RenderList& l) { l.commands[2].fontPixels = 10; }},
      {"text aligned", [](RenderList& l) { l.commands[2].alignment = TextAlign::UpperLeft; }},
      {"text bold", [](RenderList& l) { l.commands[2].bold = true; }},
      {"text shadowed", [](RenderList& l) { l.commands[2].shadow = true; }},
      {"text moved", [](RenderList& l) { l.commands[2].rect.y = 1; }},
  };
  for (const Change& c : changes) {
    RenderList changed = ThreeKinds();
    // Without the shared sprite every comparison would fail on the picture alone, and a field that
    // SameDrawing overlooks would go unnoticed.
    changed.commands[0].sprite = base.commands[0].sprite;
    c.apply(changed);
    EXPECT_FALSE(SameDrawing(base, changed)) << c.what;
  }
}

TEST(RenderList, ForEachChangeNamesWhatDrawsDifferently) {
  const RenderList base = ThreeKinds();
  // Turns the reported commands into words, a text standing for itself so that old "12" and new
  // "13" can be told apart. A false result means the whole screen changed and replaces whatever
  // was collected with "all", which keeps it distinct from an empty list, meaning no change.
  auto texts = [&](const RenderList& now) {
    std::vector<std::string> seen;
    const bool partly = ForEachChange(base, now, [&](const DrawCommand& d) {
      seen.push_back(d.kind == DrawKind::Text ? d.text : d.kind == DrawKind::Line ? "line" : "sprite");
    });
    if (!partly)
      seen = {"all"};
    return seen;
  };
  struct Case {
    const char* what;
    void (*apply)(RenderList&);
    std::vector<std::string> changed; // the old command first, then the new one
  };
  // Lists of equal length are compared place by place, so the unchanged line between two changed
  // commands is not named. Otherwise the common start and end are cut off first: sprite, line,
  // text against sprite, text, line, text share the sprite in front and line, text behind, which
  // leaves the one inserted "12".
  const Case cases[] = {
      {"nothing", [](RenderList&) {}, {}},
      {"the text", [](RenderList& l) { l.commands[2].text = "13"; }, {"12", "13"}},
      {"the first and last",
       [](RenderList& l) {
         l.commands[0].color.r = 0.5f;
         l.commands[2].text = "13";
       },
       {"sprite", "sprite", "12", "13"}},
      // One more in the middle: what lies between the common ends, of both lists.
      {"one put in", [](RenderList& l) { l.commands.insert(l.commands.begin() + 1, l.commands[2]); }, {"12"}},
      {"one taken out", [](RenderList& l) { l.commands.erase(l.commands.begin() + 1); }, {"line"}},
      {"one put at the end", [](RenderList& l) { l.commands.push_back(l.commands[0]); }, {"sprite"}},
      {"the screen", [](RenderList& l) { l.screenHeight += 1; }, {"all"}},
      {"the clear colour", [](RenderList& l) { l.clearColor.r = 0.5f; }, {"all"}},
  };
  for (const Case& c : cases) {
    RenderList now = ThreeKinds();
    now.commands[0].sprite = base.commands[0].sprite;
    c.apply(now);
    EXPECT_EQ(texts(now), c.changed) << c.what;
  }
}

} // namespace
