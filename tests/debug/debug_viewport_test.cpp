/*
 * Runs the on-screen debug overlay inside a real runtime and checks the scene objects, widgets and
 * view state that result. Entries go in through DebugPanel's static calls or the engine log, and
 * the view picks them up over the following frames, so a check on a widget usually needs a Step
 * first. Controls are found by their object names and pressed with simulated mouse input at their
 * screen centres, so layout, raycast blocking and event delivery are tested together.
 */
#include "game/debug/debug_panel_viewport.hpp"

#include "engine/render/ui/event_system.hpp"
#include "engine/runtime.hpp"
#include "game/debug/debug_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall {
namespace {

using engine::SceneObject;
using engine::Vec2;

// A 540 x 960 screen with pointer input and a debug panel made by its first use.
struct Overlay {
  // Owns the scene behind panel and view, so both raw pointers are good only while this runtime
  // lives.
  engine::Runtime rt;
  DebugPanel* panel = nullptr;
  DebugPanelViewport* view = nullptr;
  Overlay() {
    rt.log.SetEcho(false);
    rt.input.SetScreenSize(540, 960);
    rt.scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    panel = DebugPanel::main();
    // The tests count entries exactly and log an "FPS" entry by hand, so the panel's own one is
    // kept out.
    panel->showFPS = false;
    // The first test asserts that this is not null; the others use it unchecked.
    view = panel->Object().GetComponent<DebugPanelViewport>();
  }
  // Walks down from the panel's object one child at a time. A missing name gives null and the
  // remaining names are skipped, so callers can test the result instead of crashing halfway.
  SceneObject* Path(std::initializer_list<const char*> names) const {
    SceneObject* o = &panel->Object();
    for (const char* name : names)
      if (o)
        o = o->FindChild(name);
    return o;
  }
  SceneObject* Control(const char* name) const {
    return Path({"ViewportDebugPanel", "Panel", "Controls", name});
  }
  // The rectangle is read at the time of the call, so a click aims at where the control is now.
  // The object must exist and have a RectTransform.
  Vec2 CentreOf(const SceneObject* o) const {
    return o->GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt.input.NewFrame();
      rt.Step();
    }
  }
  // Press and release fall in two separate frames at the same point. The button's action is
  // therefore done on return, but whatever follows it a frame later still needs a Step.
  void Click(Vec2 at) {
    rt.input.NewFrame();
    rt.input.MouseMove(at);
    rt.input.MouseButton(0, true);
    rt.Step();
    rt.input.NewFrame();
    rt.input.MouseButton(0, false);
    rt.Step();
  }
  // Uses find because operator[] would insert an empty widget for an unknown name and spoil the
  // size checks.
  DebugPanelField* Widget(const std::string& name) const {
    const auto it = view->fields.find(name);
    return it == view->fields.end() ? nullptr : it->second.Get();
  }
};

TEST(DebugPanelViewport, BuiltInCodeWithItsNamedObjectsAndLabels) {
  Overlay o;
  ASSERT_NE(o.view, nullptr);
  SceneObject* canvas = o.Path({"ViewportDebugPanel"});
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
  for (const char* area : {"Controls", "Categories", "Fields"})
    EXPECT_NE(o.Path({"ViewportDebugPanel", "Panel", area}), nullptr) << area;
  const std::pair<const char*, const char*> buttons[] = {
      {"Lock", "LOCK"},         {"Clear", "CLEAR"},       {"IgnoreDefLog", "IGNORE\nDEFLOG"},
      {"ShowAll", "SHOW\nALL"}, {"HideAll", "HIDE\nALL"},
  };
  for (const auto& [name, label] : buttons) {
    SCOPED_TRACE(name);
    SceneObject* button = o.Control(name);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
    // The overlay starts locked, with every button but Lock inactive, so the search has to include
    // inactive objects.
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->text, label);
  }
  // A panel that is not to be shown builds no on-screen part.
  engine::Runtime rt;
  SceneObject* object = rt.scene.CreateObject("Tools");
  // Inactive while the component is added, so that visible is already false when activation wakes
  // the panel.
  object->SetActive(false);
  object->AddComponent<DebugPanel>()->visible = false;
  object->SetActive(true);
  EXPECT_EQ(object->GetComponent<DebugPanelViewport>(), nullptr);
}

TEST(DebugPanelViewport, StartsLockedAndTheLockButtonTogglesIt) {
  Overlay o;
  EXPECT_TRUE(o.view->uiLock);
  SceneObject* lock = o.Control("Lock");
  // Checks everything the lock drives in one go, so each click below is tested for its whole
  // effect and not just for the flag.
  auto expectLocked = [&](bool locked) {
    EXPECT_EQ(o.view->uiLock, locked);
    // Lock must stay active in both states, or a locked overlay could not be unlocked with the
    // pointer.
    EXPECT_TRUE(lock->ActiveInHierarchy());
    for (const char* name : {"Clear", "IgnoreDefLog", "ShowAll", "HideAll"})
      EXPECT_EQ(o.Control(name)->ActiveSelf(), !locked) << name;
    EXPECT_EQ(o.Path({"ViewportDebugPanel", "Panel", "Categories"})->ActiveSelf(), !locked);
    EXPECT_FLOAT_EQ(o.view->rootGroup->alpha, locked ? o.panel->lockAlphaMultiplier : 1.0f);
    EXPECT_EQ(o.view->panelGroup->blocksRaycasts, !locked);
  };
  expectLocked(true);
  o.Click(o.CentreOf(lock));
  expectLocked(false);
  o.Click(o.CentreOf(lock));
  expectLocked(true);
  // Without hideOnAwake it starts unlocked.
  engine::Runtime rt;
  SceneObject* object = rt.scene.CreateObject("Tools");
  object->SetActive(false);
  auto* panel = object->AddComponent<DebugPanel>();
  // Set before activation, because the starting lock state is chosen when the panel wakes.
  panel->hideOnAwake = false;
  panel->lockAlphaMultiplier = 0.3f;
  object->SetActive(true);
  auto* view = object->GetComponent<DebugPanelViewport>();
  EXPECT_FALSE(view->uiLock);
  view->Lock(true);
  EXPECT_FLOAT_EQ(view->rootGroup->alpha, 0.3f);
}

// Locked, a press on the overlay reaches what lies beneath it (here a page's button as
// big as the screen, and the board through UiAt); unlocked the overlay takes it. The
// lock button takes presses either way.
TEST(DebugPanelViewport, LockedItLetsPressesThroughUnlockedItTakesThem) {
  Overlay o;
  // Six different names give six rows, so the Fields area has a height to press on.
  for (int i = 0; i < 6; ++i)
    DebugPanel::Log("entry " + std::to_string(i), "Session", i);
  o.Step(2);
  SceneObject* page = o.rt.scene.CreateObject("Page");
  page->AddComponent<engine::Canvas>();
  page->AddComponent<engine::Image>();
  int pageClicks = 0;
  page->AddComponent<engine::Button>()->AddListener([&] { ++pageClicks; });
  // A point on the panel's entries, clear of the control bar.
  const engine::ScreenRect fields = o.Path({"ViewportDebugPanel", "Panel", "Fields"})
                                        ->GetComponent<engine::RectTransform>()
                                        ->ScreenRectangle();
  // With no height the centre would lie on no entry and the presses below would prove nothing.
  ASSERT_GT(fields.h, 0.0f);
  const Vec2 onPanel = fields.Center();

  o.Click(onPanel);
  EXPECT_EQ(pageClicks, 1);
  // With the page gone only the overlay could answer at this point, so a false result shows that
  // the overlay itself lets the point through.
  page->SetActive(false);
  EXPECT_FALSE(engine::EventSystem::UiAt(onPanel));
  EXPECT_TRUE(engine::EventSystem::UiAt(o.CentreOf(o.Control("Lock"))));

  o.view->Lock(false);
  // The page is back as a rival for the press; its count staying at 1 shows that the overlay took
  // it.
  page->SetActive(true);
  o.Click(onPanel);
  EXPECT_EQ(pageClicks, 1);
  EXPECT_TRUE(engine::EventSystem::UiAt(onPanel));
}

TEST(DebugPanelViewport, EntryWidgetsFollowThePanelInOrderAndInTheirCategorysColour) {
  Overlay o;
  // Logged in another order than the one displayed: Session comes before System, and within
  // Session "Animate" comes before "Matching".
  DebugPanel::Log("Matching", "Session", 0);
  DebugPanel::Log("FPS", "System", 60);
  DebugPanel::Log("Animate", "Session", 3);
  // Engine log messages become entries too, placed after the others with errors ahead of warnings.
  // Their keys are not known here, so they are read from order[3] and order[4].
  o.rt.log.Warning("slow frame");
  o.rt.log.Error("no such page");
  o.Step();
  // Made at once, shown once the ordering has run a frame later.
  ASSERT_EQ(o.view->fields.size(), 5u);
  EXPECT_FALSE(o.Widget("Animate")->Object().ActiveSelf());
  o.Step();
  const std::vector<std::string> order = o.view->keys;
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            (std::vector<std::string>{"Animate", "Matching", "FPS"}));
  EXPECT_EQ(o.panel->parameters.at(order[3]).category, "Error");
  EXPECT_EQ(o.panel->parameters.at(order[4]).category, "Warning");
  // One row each, top down in that order.
  float lastY = 1e9f;
  for (const std::string& name : order) {
    SCOPED_TRACE(name);
    DebugPanelField* field = o.Widget(name);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->Object().ActiveSelf());
    const float y = field->Object().GetComponent<engine::RectTransform>()->ScreenRectangle().y;
    // Screen y grows upwards, so each row must lie strictly lower than the one before; two rows in
    // the same place fail.
    EXPECT_LT(y, lastY);
    lastY = y;
  }
  EXPECT_EQ(o.Widget("FPS")->color, o.view->systemColor);
  EXPECT_EQ(o.Widget(order[3])->color, o.view->errorColor);
  EXPECT_EQ(o.Widget(order[4])->color, o.view->warningColor);
  // Session has no colour of its own in the view and falls back to the panel's default.
  EXPECT_EQ(o.Widget("Animate")->color, o.panel->defaultColor);
  // Its texts, made on its first frame, show the name and the latest value.
  DebugPanel::Log("Animate", "Session", 4);
  // Logging a known name again updates its entry, so the value goes from 3 to 4 and no second
  // widget appears.
  o.Step();
  ASSERT_TRUE(o.Widget("Animate")->titleT);
  EXPECT_EQ(o.Widget("Animate")->titleT->text, "Animate");
  EXPECT_EQ(o.Widget("Animate")->valueT->text, "4");
  EXPECT_EQ(o.Widget(order[4])->valueT->text, "slow frame");

  // A removed entry loses its widget; a hidden category's entries are not shown.
  DebugPanel::Break("Matching");
  o.panel->categories.at("System") = false;
  o.Step(2);
  EXPECT_EQ(o.Widget("Matching"), nullptr);
  EXPECT_FALSE(o.Widget("FPS")->Object().ActiveSelf());
  // The keys list only shown entries: five, less the removed "Matching" and the hidden "FPS". The
  // latter still has its widget, switched off.
  EXPECT_EQ(o.view->keys.size(), 3u);
}

TEST(DebugPanelViewport, ControlAndCategoryButtons) {
  Overlay o;
  // Category buttons are not made while locked, so this has to come before the steps.
  o.view->Lock(false);
  DebugPanel::Log("Animate", "Session", 1);
  DebugPanel::Log("FPS", "System", 60);
  o.rt.log.Warning("slow frame");
  o.Step(2);
  ASSERT_EQ(o.view->categories.size(), 3u);

  // A category button hides and shows its category.
  SceneObject* session = &o.view->categories.at("Session")->Object();
  o.Click(o.CentreOf(session));
  EXPECT_FALSE(o.panel->categories.at("Session"));
  // The click changes the panel's map at once; the widget follows on the next frame.
  o.Step();
  EXPECT_FALSE(o.Widget("Animate")->Object().ActiveSelf());
  o.Click(o.CentreOf(session));
  EXPECT_TRUE(o.panel->categories.at("Session"));

  o.Click(o.CentreOf(o.Control("HideAll")));
  EXPECT_EQ(o.panel->categories,
            (std::map<std::string, bool>{{"Session", false}, {"System", false}, {"Warning", false}}));
  o.Click(o.CentreOf(o.Control("ShowAll")));
  EXPECT_EQ(o.panel->categories,
            (std::map<std::string, bool>{{"Session", true}, {"System", true}, {"Warning", true}}));

  // Ignoring the engine log, in the system colour while it ignores.
  engine::Image* ignore = o.view->ignoreButtonImg.Get();
  const engine::Color idle{1.0f, 1.0f, 1.0f, 0.5f};
  EXPECT_EQ(ignore->color, idle);
  o.Click(o.CentreOf(o.Control("IgnoreDefLog")));
  EXPECT_TRUE(o.panel->ignoreDefLog);
  EXPECT_EQ(ignore->color, o.view->systemColor);
  o.Step(2);
  // Ignoring the engine log also drops the warning already taken in, and its category button goes
  // with it.
  EXPECT_FALSE(o.view->categories.contains("Warning"));
  o.Click(o.CentreOf(o.Control("IgnoreDefLog")));
  EXPECT_FALSE(o.panel->ignoreDefLog);
  EXPECT_EQ(ignore->color, idle);

  o.Click(o.CentreOf(o.Control("Clear")));
  // Clear empties the panel's data within the click, while the view's widgets, buttons and keys go
  // in the frames after.
  EXPECT_TRUE(o.panel->parameters.empty());
  o.Step(2);
  EXPECT_TRUE(o.view->fields.empty());
  EXPECT_TRUE(o.view->categories.empty());
  EXPECT_TRUE(o.view->keys.empty());
}

TEST(DebugPanelViewport, LockedTheCategoryButtonsStandStill) {
  Overlay o;
  DebugPanel::Log("Animate", "Session", 1);
  o.Step(2);
  EXPECT_TRUE(o.view->categories.empty());
  EXPECT_EQ(o.view->keys, std::vector<std::string>{"Animate"}); // the entries still follow
  o.view->Lock(false);
  // One frame is enough to make the button for a category that was logged while locked.
  o.Step();
  EXPECT_EQ(o.view->categories.size(), 1u);
}

TEST(DebugPanelViewport, TheOverlayKeyShowsAndHidesIt) {
  Overlay o;
  SceneObject* canvas = o.Path({"ViewportDebugPanel"});
  EXPECT_TRUE(o.view->Shown());
  // Starts from shown and ends hidden, which the check with the other key below depends on. No key
  // release is sent; the new input frame is what makes each press count again.
  for (const bool shown : {false, true, false}) {
    o.rt.input.NewFrame();
    o.rt.input.KeyDown(engine::GameKey::DebugOverlay);
    o.rt.Step();
    EXPECT_EQ(o.view->Shown(), shown);
    // The canvas is a child of the panel's object, so switching it off leaves the view's own
    // object active and able to come back.
    EXPECT_EQ(canvas->ActiveSelf(), shown);
  }
  // Other keys leave it alone.
  o.rt.input.NewFrame();
  o.rt.input.KeyDown(engine::GameKey::Pause);
  o.rt.Step();
  EXPECT_FALSE(o.view->Shown());
}

} // namespace
} // namespace chipfall
