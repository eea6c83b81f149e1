/*
 * Drives the page controller through a real engine runtime and checks which panels are shown, how
 * their clips run and when the game is paused. A helper class builds five panels and a controller,
 * and the tests then change pages and step frames. The first step hides the panels and opens the
 * default page, so pages, default page and markers have to be set up before it. After a page
 * change the clips need frames to finish, so a test either settles first and looks at the end
 * state, or looks at once to catch a clip in progress.
 */
#include "engine/render/animation.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/runtime.hpp"
#include "game/ui/cpanel.hpp"
#include "game/ui/game_pause_object.hpp"
#include "game/ui/ui_server.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// A page controller with panels A..E, each with a fading show clip and hide clip of
// the given lengths (0: no clip), and pages made of them.
class Pages {
public:
  // Only builds the scene; no frame is stepped here, so a test can still set defaultPage or add
  // markers before the controller's first frame. The two lengths go to all five panels alike.
  explicit Pages(std::vector<UIServer::Page> pages, float showLength = 0.25f, float hideLength = 0.2f) {
    rt.log.SetEcho(false);
    root = rt.scene.CreateObject("UI");
    root->AddComponent<engine::Canvas>();
    server = root->AddComponent<UIServer>();
    server->pages = std::move(pages);
    for (const char* name : {"A", "B", "C", "D", "E"})
      panels[name] = AddPanel(name, showLength, hideLength);
  }

  // A clip name is set on the panel only when its length is above zero. With a length of 0 the
  // panel has neither that clip nor its name, and the change takes effect at once.
  CPanel* AddPanel(const std::string& name, float showLength, float hideLength) {
    engine::SceneObject* o = rt.scene.CreateObject(name, root);
    o->AddComponent<engine::CanvasGroup>();
    auto* anim = o->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    auto* panel = o->AddComponent<CPanel>();
    // Each clip is one alpha track with two keys, so alpha tells how far the clip has run: a 0.5
    // second "Show" stands at 0.4 after 0.2 seconds.
    auto clip = [&](const std::string& clipName, float length, float from, float to) {
      auto c = std::make_shared<engine::AnimationClip>();
      c->name = clipName;
      c->length = length;
      c->AddTrack(engine::AnimProperty::Alpha).Key(0, from).Key(length, to);
      anim->AddClip(c);
    };
    if (showLength > 0) {
      clip("Show", showLength, 0, 1);
      panel->show = "Show";
    }
    if (hideLength > 0) {
      clip("Hide", hideLength, 1, 0);
      panel->hide = "Hide";
    }
    return panel;
  }

  bool Active(const std::string& name) { return panels.at(name)->Object().ActiveSelf(); }
  float Alpha(const std::string& name) {
    return panels.at(name)->Object().GetComponent<engine::CanvasGroup>()->alpha;
  }
  // The map is ordered by name, so the letters come out alphabetically however the panels were
  // shown: "BC", never "CB".
  std::string Shown() {
    std::string s;
    for (auto& [name, panel] : panels)
      if (panel->Object().ActiveSelf())
        s += name;
    return s;
  }
  // Steps until no panel plays a clip (at most two seconds).
  void Settle() {
    // The check comes before the step, so no frame passes when nothing is playing. Every entry of
    // panels is dereferenced, so a destroyed panel must be erased from the map first.
    for (int i = 0; i < 120; ++i) {
      bool busy = false;
      for (auto& [name, panel] : panels)
        busy = busy || !panel->currentClip.empty();
      if (!busy)
        return;
      rt.Step();
    }
  }

  // The pointers below refer to objects in this runtime's scene and are valid only while those
  // objects live.
  engine::Runtime rt;
  engine::SceneObject* root = nullptr;
  UIServer* server = nullptr;
  std::map<std::string, CPanel*> panels;
};

// The test's own pages; "Nowhere" names none.
constexpr char kOne[] = "One";
constexpr char kTwo[] = "Two";
constexpr char kKeep[] = "Keep";
constexpr char kEmpty[] = "Empty";
constexpr char kNowhere[] = "Nowhere";
constexpr char kPlay[] = "Play";
constexpr char kOnlyB[] = "OnlyB";
constexpr char kMenu[] = "Menu";

std::vector<UIServer::Page> StandardPages() {
  // One and Two share B, so going from one to the other has a panel that leaves, one that stays
  // and one that arrives. E is on no page.
  return {{kOne, {"A", "B"}}, {kTwo, {"B", "C"}}, {kKeep, {"D", "?A"}}, {kEmpty, {}}};
}

TEST(PageSystem, BeforeTheFirstFrameEveryPanelIsHiddenAndTheDefaultPageShown) {
  Pages p(StandardPages());
  p.server->defaultPage = kTwo;
  p.rt.Step();
  EXPECT_EQ(p.server->currentPage, kTwo);
  EXPECT_EQ(p.server->previousPage, "");
  p.Settle();
  EXPECT_EQ(p.Shown(), "BC");
  // All five panels are registered, including E, which no page lists.
  EXPECT_EQ(p.server->dPanels.size(), 5u);
  EXPECT_EQ(p.server->dPages.size(), 4u);
}

TEST(PageSystem, ShowPageShowsExactlyThePagePanelsAndLeavesQuestionMarkedOnesAlone) {
  struct Case {
    std::vector<std::string> sequence;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{kOne}, "AB"},
      {{kOne, kTwo}, "BC"},
      // "?A" keeps A as the page before left it: shown after One, hidden after Two.
      {{kOne, kKeep}, "AD"},
      {{kTwo, kKeep}, "D"},
      {{kOne, kEmpty}, ""},
      {{kOne, kEmpty, kOne}, "AB"},
  };
  for (const Case& c : cases) {
    // A new scene for each case, because "?A" depends on what earlier pages left shown.
    Pages p(StandardPages());
    p.rt.Step();
    std::string trail;
    for (const std::string& page : c.sequence) {
      p.server->ShowPage(page);
      p.Settle();
      trail += page + " ";
    }
    EXPECT_EQ(p.Shown(), c.shown) << trail;
    EXPECT_EQ(p.server->currentPage, c.sequence.back()) << trail;
  }
}

TEST(PageSystem, ThePageHistoryAndTheSamePageTwice) {
  Pages p(StandardPages());
  p.rt.Step();
  p.server->ShowPage(kOne);
  p.server->ShowPage(kTwo);
  EXPECT_EQ(p.server->previousPage, kOne);
  p.server->ShowPage(kTwo);
  EXPECT_EQ(p.server->previousPage, kOne) << "the same page again changes nothing";
  // Going back is a page change like any other: One becomes current and Two, the page just left,
  // becomes the previous one.
  p.server->ShowPreviousPage();
  EXPECT_EQ(p.server->currentPage, kOne);
  EXPECT_EQ(p.server->previousPage, kTwo);
  p.Settle();
  EXPECT_EQ(p.Shown(), "AB");
}

TEST(PageSystem, AnUnknownPageIsAnErrorAndChangesNothing) {
  Pages p(StandardPages());
  p.rt.Step();
  p.server->ShowPage(kOne);
  p.Settle();
  EXPECT_THROW(p.server->ShowPage(kNowhere), PageKeyError);
  EXPECT_EQ(p.server->currentPage, kOne);
  // Still empty, since One was the first page shown; the failed call has not moved it into the
  // history.
  EXPECT_EQ(p.server->previousPage, "");
  p.Settle();
  EXPECT_EQ(p.Shown(), "AB");
  // The same from the default page: the first frame's step fails, the panels stay hidden.
  Pages q(StandardPages());
  q.server->defaultPage = kNowhere;
  // Inside a frame the error does not leave Step as an exception but ends in the log, so the
  // capture has to exist before the step.
  engine::LogCapture log(q.rt.log);
  q.rt.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kNowhere));
  EXPECT_EQ(q.server->currentPage, "");
  EXPECT_EQ(q.Shown(), "");
}

TEST(PageSystem, TwoPanelsOrTwoPagesWithOneNameAreAnError) {
  Pages pages({{kOne, {"A"}}, {kOne, {"B"}}});
  // Called directly, without a frame, so that the exception reaches the test instead of the log.
  EXPECT_THROW(pages.server->ArraysConvertation(), PageDefinitionError);
  Pages panels(StandardPages());
  panels.AddPanel("A", 0.1f, 0.1f);
  EXPECT_THROW(panels.server->ArraysConvertation(), PageDefinitionError);
}

TEST(PageSystem, PanelClipsRunOnUnscaledTimeAndEndOnTheirLength) {
  Pages p(StandardPages(), 0.5f, 0.25f);
  p.rt.Step();
  UIServer::SetPause(true);
  EXPECT_EQ(p.rt.time.timeScale, 0.0f);
  p.server->ShowPage(kOne);
  EXPECT_TRUE(p.Active("A"));
  EXPECT_EQ(p.panels["A"]->currentClip, "Show");
  // One frame of 1/60 s in a 0.5 s clip gives about 0.033. This early sample does not add to the
  // clip's time: after the next 0.2 s alpha is 0.4, not 0.433.
  EXPECT_NEAR(p.Alpha("A"), 1.0f / 60.0f / 0.5f, 1e-4f) << "the first pose is sampled at once";
  p.rt.Step(0.2f);
  EXPECT_NEAR(p.Alpha("A"), 0.2f / 0.5f, 1e-4f);
  EXPECT_EQ(p.panels["A"]->currentClip, "Show");
  // 0.2 + 0.2 + 0.1 reaches the 0.5 second length exactly, which already counts as the end.
  p.rt.Step(0.2f);
  p.rt.Step(0.1f);
  EXPECT_EQ(p.panels["A"]->currentClip, "") << "over at its length";
  EXPECT_NEAR(p.Alpha("A"), 1.0f, 1e-4f);

  p.server->ShowPage(kEmpty);
  EXPECT_TRUE(p.Active("A")) << "a hiding panel stays until its clip ends";
  // The hide clip lasts 0.25 s: at 0.2 the panel is still active, at 0.3 it is gone.
  p.rt.Step(0.2f);
  EXPECT_TRUE(p.Active("A"));
  p.rt.Step(0.1f);
  EXPECT_FALSE(p.Active("A"));
  EXPECT_FALSE(p.Active("B"));
  EXPECT_EQ(p.rt.time.timeScale, 0.0f) << "all of it while paused";
}

TEST(PageSystem, AClipStepIsCappedAtTheMaximumFrameTime) {
  Pages p(StandardPages(), 1.0f, 1.0f);
  p.rt.Step();
  p.server->ShowPage(kOne);
  // Uncapped, the half-second frame would take the one-second clip to 0.5; with the cap it gets
  // only to 0.1.
  p.rt.time.maximumDeltaTime = 0.1f;
  p.rt.Step(0.5f);
  EXPECT_NEAR(p.panels["A"]->ClipTime(), 0.1f, 1e-5f);
}

TEST(PageSystem, APanelOnTwoPagesStaysWithoutReplayingItsClip) {
  Pages p(StandardPages());
  p.rt.Step();
  p.server->ShowPage(kOne);
  p.Settle();
  p.server->ShowPage(kTwo);
  // Read before any frame passes: B is on both pages and starts no clip, while C and A have
  // already begun theirs.
  EXPECT_EQ(p.panels["B"]->currentClip, "");
  EXPECT_EQ(p.panels["C"]->currentClip, "Show");
  EXPECT_EQ(p.panels["A"]->currentClip, "Hide");
}

TEST(PageSystem, PanelsWithoutClipsShowAndHideAtOnce) {
  Pages p(StandardPages(), 0, 0);
  p.rt.Step();
  p.server->ShowPage(kOne);
  // No Settle or Step in between, so the panels must change within ShowPage itself.
  EXPECT_EQ(p.Shown(), "AB");
  p.server->ShowPage(kTwo);
  EXPECT_EQ(p.Shown(), "BC");
}

// Showing a panel again while its hide clip runs brings it back: otherwise it would
// vanish at the end of the clip with its page on screen (and with it a pause marker, so
// the game would stop).
TEST(PageSystem, APanelShownAgainWhileHidingComesBack) {
  Pages p(StandardPages());
  p.rt.Step();
  p.server->ShowPage(kOne);
  p.Settle();
  p.server->ShowPage(kTwo);
  // One frame into the 0.2 second hide clip, so A is still active when its page returns.
  p.rt.Step();
  EXPECT_EQ(p.panels["A"]->currentClip, "Hide");
  p.server->ShowPage(kOne);
  EXPECT_EQ(p.panels["A"]->currentClip, "Show");
  p.Settle();
  EXPECT_EQ(p.Shown(), "AB");
  EXPECT_NEAR(p.Alpha("A"), 1.0f, 1e-4f);
}

TEST(PageSystem, HideAllKeepsThePageNamesSoTheCurrentPageDoesNotReturn) {
  Pages p(StandardPages());
  p.rt.Step();
  p.server->ShowPage(kOne);
  p.Settle();
  p.server->HideAll();
  p.Settle();
  EXPECT_EQ(p.Shown(), "");
  EXPECT_EQ(p.server->currentPage, kOne);
  p.server->ShowPage(kOne);
  p.Settle();
  EXPECT_EQ(p.Shown(), "") << "the page is still current, so nothing happens";
  // Only a change to a different page brings panels back after HideAll.
  p.server->ShowPage(kTwo);
  p.Settle();
  EXPECT_EQ(p.Shown(), "BC");
}

TEST(PageSystem, ADestroyedPanelIsSkipped) {
  Pages p(StandardPages());
  p.rt.Step();
  p.rt.scene.Destroy(&p.panels["A"]->Object());
  p.rt.Step();
  // Page One still lists A, and the controller has to cope with that; the helper's own map must
  // drop the pointer, because Settle and Shown follow every entry.
  p.panels.erase("A");
  p.server->ShowPage(kOne);
  p.Settle();
  EXPECT_EQ(p.Shown(), "B");
}

TEST(PauseMarkers, TheGameRunsWhileAtLeastOneMarkerIsShown) {
  Pages p({{kPlay, {"A", "B"}}, {kOnlyB, {"B"}}, {kMenu, {"C"}}}, 0, 0);
  // A and B carry markers and C does not, so the three pages show two, one and no markers.
  p.panels["A"]->Object().AddComponent<GamePauseObject>();
  p.panels["B"]->Object().AddComponent<GamePauseObject>();
  p.server->defaultPage = kMenu;
  p.rt.Step();
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 0);
  EXPECT_EQ(p.rt.time.timeScale, 0.0f);
  p.server->ShowPage(kPlay);
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 2);
  EXPECT_EQ(p.rt.time.timeScale, 1.0f);
  p.server->ShowPage(kOnlyB);
  // A's marker has gone but B's remains, and one is enough to keep the time scale at 1.
  EXPECT_EQ(p.rt.time.timeScale, 1.0f);
  p.server->ShowPage(kMenu);
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 0);
  EXPECT_EQ(p.rt.time.timeScale, 0.0f);
  // Scaled time stands still while paused; unscaled time goes on.
  const double scaled = p.rt.time.time;
  const double unscaled = p.rt.time.unscaledTime;
  p.rt.Step();
  EXPECT_EQ(p.rt.time.time, scaled);
  EXPECT_GT(p.rt.time.unscaledTime, unscaled);
}

TEST(PauseMarkers, AMarkerOnAHidingPanelKeepsTheGameRunningUntilTheClipEnds) {
  Pages p({{kPlay, {"A"}}, {kMenu, {"C"}}}, 0.25f, 0.25f);
  p.panels["A"]->Object().AddComponent<GamePauseObject>();
  p.server->defaultPage = kPlay;
  p.rt.Step();
  p.Settle();
  p.server->ShowPage(kMenu);
  // A is still active under its hide clip, so its marker still counts although Menu is already the
  // current page.
  EXPECT_EQ(p.rt.time.timeScale, 1.0f);
  p.Settle();
  EXPECT_EQ(p.rt.time.timeScale, 0.0f);
}

TEST(PauseMarkers, WithoutAPageControllerOnlyTheCountChanges) {
  engine::Runtime rt;
  *GamePauseObject::activeObjectsCount = 0;
  // Neither 0 nor 1, the values a page controller sets, so any write to the time scale would show
  // at the end.
  rt.time.timeScale = 0.5f;
  engine::SceneObject* o = rt.scene.CreateObject("Marker");
  o->AddComponent<GamePauseObject>();
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 1);
  o->SetActive(false);
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 0);
  EXPECT_EQ(rt.time.timeScale, 0.5f);
}

// Each runtime counts its own markers: one shown in another runtime must not keep this
// game running with no page shown.
TEST(PauseMarkers, ANewPageControllerCountsTheMarkersOfItsOwnScene) {
  engine::Runtime other;
  other.scene.CreateObject("Marker")->AddComponent<GamePauseObject>();
  ASSERT_EQ(*GamePauseObject::activeObjectsCount, 1);
  {
    // While p lives, the counter read is that of its own runtime. Were the count shared, the outer
    // marker would make it 1 and the time scale would not be 0. Leaving the block destroys p, and
    // the outer runtime's count is read again.
    Pages p({{kMenu, {"C"}}}, 0, 0);
    p.panels["A"]->Object().AddComponent<GamePauseObject>();
    p.server->defaultPage = kMenu;
    p.rt.Step();
    EXPECT_EQ(*GamePauseObject::activeObjectsCount, 0);
    EXPECT_EQ(p.rt.time.timeScale, 0.0f);
  }
  EXPECT_EQ(*GamePauseObject::activeObjectsCount, 1) << "the other runtime's count is untouched";
}

} // namespace
} // namespace chipfall
