/*
 * Drives the debug panel inside a real runtime, without drawing it. Values reach the panel through
 * the static Log calls, through the engine's log, or from its own frame counter, and land in
 * parameters, with keys holding the names and categories holding which groups are shown. The
 * static calls find their panel through main(), which keeps it in mMain, so a runtime has to exist
 * before the first of them. Tests that depend on frames or time advance the runtime with Step.
 */
#include "game/debug/debug_panel.hpp"

#include "content/scene_builder.hpp"
#include "engine/runtime.hpp"
#include "game/board/activity.hpp"
#include "game/session/session_assistant.hpp"
#include "game/session/session_debug_feed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chipfall {
namespace {

// A runtime with a panel made by its first use, as any publisher makes it.
struct Panel {
  // Declared before the pointer and alive as long as the fixture: main() puts the panel's object
  // in this runtime's scene.
  engine::Runtime rt;
  DebugPanel* panel = nullptr;
  Panel() {
    rt.log.SetEcho(false);
    panel = DebugPanel::main();
  }
  // Null when nothing is published under the name. The pointer leads into the panel's own map, so
  // don't use it after Clear, Break or IngorDefLog(true) has removed the entry.
  const DebugPanel::Field* Entry(const std::string& name) const {
    const auto it = panel->parameters.find(name);
    return it == panel->parameters.end() ? nullptr : &it->second;
  }
  // Names come in the map's order, not in the order of publication; keys has the latter.
  std::vector<std::string> EntriesOf(const std::string& category) const {
    std::vector<std::string> names;
    for (const auto& [name, field] : panel->parameters)
      if (field.category == category)
        names.push_back(name);
    return names;
  }
};

TEST(DebugPanel, MainMakesOnePanelOnItsOwnObjectAndFindsOneInTheScene) {
  {
    Panel p;
    ASSERT_NE(p.panel, nullptr);
    EXPECT_EQ(p.panel->Object().Name(), "DebugPanel");
    // A second call must answer the same panel, not make another.
    EXPECT_EQ(DebugPanel::main(), p.panel);
    EXPECT_EQ(p.rt.scene.FindObjectsOfType<DebugPanel>().size(), 1u);
  }
  // A panel put in the scene by hand is the one main() answers.
  engine::Runtime rt;
  auto* own = rt.scene.CreateObject("Tools")->AddComponent<DebugPanel>();
  DebugPanel::mMain = nullptr; // as if it came with the scene
  // With mMain empty, main() searches the scene before making anything, and remembers what it
  // finds.
  EXPECT_EQ(DebugPanel::main(), own);
  EXPECT_EQ(DebugPanel::mMain.Get(), own);
  EXPECT_EQ(rt.scene.Find("DebugPanel"), nullptr);
}

TEST(DebugPanel, OneEntryPerNameHoweverOftenPublished) {
  Panel p;
  // Thirty steps can outlast the frame counter's delay, and an FPS entry would then spoil the
  // count of one below.
  p.panel->showFPS = false;
  for (int frame = 0; frame < 30; ++frame) {
    DebugPanel::Log("Gravity", "Session", frame);
    p.rt.Step();
  }
  ASSERT_EQ(p.panel->parameters.size(), 1u);
  const DebugPanel::Field* gravity = p.Entry("Gravity");
  ASSERT_NE(gravity, nullptr);
  // Frames 0 to 29 each overwrite the value, so the last one stands.
  EXPECT_EQ(gravity->value, "29");
  EXPECT_EQ(gravity->category, "Session");
  EXPECT_EQ(p.panel->keys, std::vector<std::string>{"Gravity"});
  EXPECT_EQ(p.panel->categories, (std::map<std::string, bool>{{"Session", true}}));
  // A later publication may move the entry to another category; the first one stays known.
  DebugPanel::Log("Gravity", "Board", "falling", 1.5f);
  EXPECT_EQ(p.Entry("Gravity")->category, "Board");
  // Of the four arguments above, the third is kept as the trace, apart from the value.
  EXPECT_EQ(p.Entry("Gravity")->trace, "falling");
  EXPECT_EQ(p.panel->categories.size(), 2u);
}

TEST(DebugPanel, TextFormsOfPublishedValues) {
  Panel p;
  const char* missing = nullptr;
  DebugPanel::Log("int", -12);
  // Must be written as a float: widened to double, 0.1f would show as 0.10000000149 at full
  // precision.
  DebugPanel::Log("float", 0.1f);
  DebugPanel::Log("double", 2.5);
  DebugPanel::Log("bool", true);
  DebugPanel::Log("literal", "hello");
  DebugPanel::Log("string", std::string("a b"));
  DebugPanel::Log("null", missing);
  const std::pair<const char*, const char*> cases[] = {
      {"int", "-12"},   {"float", "0.1"},     {"double", "2.5"},
      {"bool", "true"}, {"literal", "hello"}, {"string", "a b"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ASSERT_NE(p.Entry(name), nullptr);
    EXPECT_EQ(p.Entry(name)->value, text);
    // A publication without a category goes under the empty one.
    EXPECT_EQ(p.Entry(name)->category, "");
  }
  EXPECT_EQ(p.Entry("null"), nullptr); // a null object publishes nothing
}

TEST(DebugPanel, EngineWarningsAndErrorsBecomeEntriesNamedByAFixedHash) {
  Panel p;
  p.rt.log.Warning("a");
  p.rt.log.Warning("a");
  p.rt.log.Error("no template 'Chip'");
  p.rt.log.Info("level loaded");
  // FNV-1a of the empty trace followed by the text "a": the same number everywhere.
  const DebugPanel::Field* warning = p.Entry("3826002220");
  // Worked through for the single byte 97 in 32 bits: (2166136261 xor 97) * 16777619, modulo 2^32,
  // is 3826002220.
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->category, "Warning");
  EXPECT_EQ(warning->value, "a");
  // Equal texts hash to the same name, so the repeated warning falls on its first entry.
  EXPECT_EQ(p.EntriesOf("Warning").size(), 1u);
  // The entry's name is a hash, so the error is looked up by its category instead.
  ASSERT_EQ(p.EntriesOf("Error").size(), 1u);
  EXPECT_EQ(p.Entry(p.EntriesOf("Error")[0])->value, "no template 'Chip'");
  EXPECT_EQ(p.panel->parameters.size(), 2u); // the info line is no entry
  EXPECT_TRUE(p.panel->categories.at("Warning"));

  // HandleLog hashes the trace with the text: another trace is another entry.
  p.panel->HandleLog("a", "at Board", engine::LogLevel::Warning);
  EXPECT_EQ(p.EntriesOf("Warning").size(), 2u);
}

TEST(DebugPanel, IgnoringTheEngineLogRemovesItsEntriesAndDropsNewOnes) {
  Panel p;
  DebugPanel::Log("FPS", "System", 60);
  DebugPanel::Log("note", "Default Log", "x");
  p.rt.log.Warning("low memory");
  p.rt.log.Error("broken");
  ASSERT_EQ(p.panel->parameters.size(), 4u);

  // Works backwards as well as forwards: entries already made from the log go at once, along with
  // their keys.
  DebugPanel::IngorDefLog(true);
  EXPECT_TRUE(p.panel->ignoreDefLog);
  EXPECT_TRUE(p.EntriesOf("Warning").empty());
  EXPECT_TRUE(p.EntriesOf("Error").empty());
  EXPECT_EQ(p.panel->keys, (std::vector<std::string>{"FPS", "note"}));
  // The log categories go; an entry of "Default Log" stays, as do other categories.
  EXPECT_EQ(p.panel->categories, (std::map<std::string, bool>{{"System", true}}));
  EXPECT_NE(p.Entry("note"), nullptr);
  // One text that had an entry before and one that is new: both must be dropped.
  p.rt.log.Warning("low memory");
  p.rt.log.Error("broken again");
  EXPECT_EQ(p.panel->parameters.size(), 2u);
  EXPECT_FALSE(p.panel->categories.contains("Warning"));

  DebugPanel::IngorDefLog(false);
  // Removal is not remembered against a text; once ignoring is off, the same warning makes an
  // entry again.
  p.rt.log.Warning("low memory");
  EXPECT_EQ(p.EntriesOf("Warning").size(), 1u);
  EXPECT_TRUE(DebugPanel::IsDeflog("Warning"));
  EXPECT_TRUE(DebugPanel::IsDeflog("Error"));
  // Only the engine's own two categories count here, which is why "note" outlived the call above.
  EXPECT_FALSE(DebugPanel::IsDeflog("Default Log"));
  EXPECT_FALSE(DebugPanel::IsDeflog("System"));
}

TEST(DebugPanel, IgnoringFromTheStartAndNoReceiverWhileDisabled) {
  engine::Runtime rt;
  rt.log.SetEcho(false);
  engine::SceneObject* o = rt.scene.CreateObject("Tools");
  // On an inactive object the component does not start when added, which leaves time to set the
  // default before it is applied.
  o->SetActive(false);
  auto* panel = o->AddComponent<DebugPanel>();
  panel->ignoreDefLogByDefault = true;
  o->SetActive(true); // created now, with the default applied
  EXPECT_TRUE(panel->ignoreDefLog);
  rt.log.Warning("dropped");
  EXPECT_TRUE(panel->parameters.empty());

  // Ignoring must be off first; otherwise the next warning would be dropped for that reason and
  // the check would say nothing about disabling.
  DebugPanel::IngorDefLog(false);
  panel->SetEnabled(false);
  rt.log.Warning("not received");
  EXPECT_TRUE(panel->parameters.empty());
  panel->SetEnabled(true);
  rt.log.Warning("received");
  // Just the last warning: the one logged while the panel was disabled is not delivered later.
  EXPECT_EQ(panel->parameters.size(), 1u);
}

TEST(DebugPanel, ClearThenAPublicationRecreatesEntryAndCategoryShown) {
  Panel p;
  DebugPanel::Log("Animate", "Session", 1);
  DebugPanel::Log("FPS", "System", 60);
  // Hides both categories, so that the shown state at the end proves Clear forgot the setting and
  // did not merely empty the lists.
  DebugPanel::TurnAll(false);
  EXPECT_FALSE(p.panel->categories.at("Session"));
  DebugPanel::Clear();
  EXPECT_TRUE(p.panel->parameters.empty());
  EXPECT_TRUE(p.panel->categories.empty());
  EXPECT_TRUE(p.panel->keys.empty());
  DebugPanel::Log("Animate", "Session", 2);
  ASSERT_NE(p.Entry("Animate"), nullptr);
  EXPECT_EQ(p.Entry("Animate")->value, "2");
  EXPECT_EQ(p.panel->categories, (std::map<std::string, bool>{{"Session", true}}));
}

TEST(DebugPanel, BreakRemovesOneEntryAndTurnAllSetsEveryCategory) {
  Panel p;
  DebugPanel::Log("a", "One", 1);
  DebugPanel::Log("b", "One", 2);
  DebugPanel::Log("c", "Two", 3);
  DebugPanel::Break("b");
  // Breaking a name that was never published changes nothing.
  DebugPanel::Break("nothing");
  EXPECT_EQ(p.panel->keys, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(p.Entry("b"), nullptr);
  EXPECT_TRUE(p.panel->categories.contains("One")); // categories stay until Clear
  DebugPanel::TurnAll(false);
  EXPECT_EQ(p.panel->categories, (std::map<std::string, bool>{{"One", false}, {"Two", false}}));
  // With false, OrderedKeys leaves out entries of hidden categories, here all of them.
  EXPECT_TRUE(p.panel->OrderedKeys(false).empty());
  DebugPanel::TurnAll(true);
  EXPECT_EQ(p.panel->categories, (std::map<std::string, bool>{{"One", true}, {"Two", true}}));
}

TEST(DebugPanel, OrderingOfCategoriesAndEntries) {
  Panel p;
  // Published in an order unlike the one shown.
  const std::pair<const char*, const char*> published[] = {
      {"w", "Warning"}, {"e2", "Error"}, {"FPS", "System"}, {"e1", "Error"}, {"b2", "beta"},
      {"Z", "Alpha"},   {"b1", "beta"},  {"x", ""},         {"A", "Alpha"},
  };
  for (const auto& [name, category] : published)
    DebugPanel::Log(name, category, 0);
  // The empty category, Alpha and beta come first, then System, Error and Warning; plain byte
  // order would put Error and System before beta. Within a category the names are sorted: e2 was
  // published before e1 but follows it.
  const std::vector<std::string> expected = {"x", "A", "Z", "b1", "b2", "FPS", "e1", "e2", "w"};
  EXPECT_EQ(p.panel->OrderedKeys(true), expected);
  // Hiding Error and the empty category takes e1, e2 and x out of the filtered list; the full list
  // ignores the setting.
  p.panel->categories.at("Error") = false;
  p.panel->categories.at("") = false;
  EXPECT_EQ(p.panel->OrderedKeys(false), (std::vector<std::string>{"A", "Z", "b1", "b2", "FPS", "w"}));
  EXPECT_EQ(p.panel->OrderedKeys(true), expected);
}

TEST(DebugPanel, FrameRateEveryUpdateDelayOfUnscaledTime) {
  Panel p;
  p.rt.time.timeScale = 0.0f; // a paused game still counts its frames
  // Eleven frames make about 0.183 seconds, just short of the delay.
  for (int i = 0; i < 11; ++i)
    p.rt.Step(1.0f / 60.0f);
  EXPECT_EQ(p.Entry("FPS"), nullptr) << "before 0.2 seconds";
  // Twelve frames come to 0.2 seconds almost exactly, where float rounding could fall either way;
  // the thirteenth puts the update beyond doubt.
  p.rt.Step(1.0f / 60.0f);
  p.rt.Step(1.0f / 60.0f);
  ASSERT_NE(p.Entry("FPS"), nullptr);
  EXPECT_EQ(p.Entry("FPS")->value, "60");
  EXPECT_EQ(p.Entry("FPS")->category, "System");
  EXPECT_EQ(p.panel->fps, 60);
  // Slower frames show at the next update, not before.
  p.rt.Step(1.0f / 20.0f);
  EXPECT_EQ(p.Entry("FPS")->value, "60");
  // With the slow frame above, these make 0.25 seconds, enough for another update.
  for (int i = 0; i < 4; ++i)
    p.rt.Step(1.0f / 20.0f);
  EXPECT_EQ(p.Entry("FPS")->value, "20");

  // Switched off before clearing, so that an entry appearing in the next thirty frames could not
  // be a leftover.
  p.panel->showFPS = false;
  DebugPanel::Clear();
  for (int i = 0; i < 30; ++i)
    p.rt.Step();
  EXPECT_TRUE(p.panel->parameters.empty());
}

// A normal run has no panel and no per-frame publishing; a development run has both.
TEST(DebugPanel, OnlyADevelopmentRunPublishesTheSessionCounters) {
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development ? "development run" : "normal run");
    engine::Runtime rt;
    rt.log.SetEcho(false);
    // Must be set before BuildScene, which decides by it whether to add the feed and the panel.
    rt.app.isEditor = development;
    content::BuildScene(rt.scene);
    engine::SceneObject& session = SessionAssistant::main->Object();
    EXPECT_EQ(session.GetComponent<SessionDebugFeed>() != nullptr, development);
    EXPECT_EQ(rt.scene.FindObjectOfType<DebugPanel>() != nullptr, development);
    if (!development)
      continue;
    // The holds are named so that they live through the step below, when the counts are published.
    // Two on Gravity add up to 2, while Matching has none and is still published, as 0.
    const ActivityHold a = ActivityCounters::Current().Hold(Activity::Animate);
    const ActivityHold g1 = ActivityCounters::Current().Hold(Activity::Gravity);
    const ActivityHold g2 = ActivityCounters::Current().Hold(Activity::Gravity);
    rt.Step();
    // Read from mMain and not through main(), which would make a panel if there were none.
    const DebugPanel* panel = DebugPanel::mMain.Get();
    ASSERT_NE(panel, nullptr);
    const std::pair<const char*, const char*> counters[] = {
        {"Animate", "1"}, {"Gravity", "2"}, {"Matching", "0"}};
    for (const auto& [name, value] : counters) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(panel->parameters.contains(name));
      EXPECT_EQ(panel->parameters.at(name).value, value);
      EXPECT_EQ(panel->parameters.at(name).category, "Session");
    }
    // Published in this order.
    EXPECT_EQ(panel->keys, (std::vector<std::string>{"Animate", "Gravity", "Matching"}));
  }
}

} // namespace
} // namespace chipfall
