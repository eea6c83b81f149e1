// The bar's row of targets, the goal pop-up and the end pages on levels of several
// targets and of a Collect target, beside a level of one goal with its own box.
#include "content/level_file.hpp"
#include "engine/render/ui/graphic.hpp"
#include "game/board/chip.hpp"
#include "game/text/language.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/target_flight.hpp"
#include "game/ui/target_row.hpp"
#include "game/ui/ui_server.hpp"
#include "tests/support/window_scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// Two targets but three entries in the row: the single 1 in the jelly map, the three reds and the
// one cross bomb.
constexpr char kJellyAndCollect[] = R"({"width": 5, "height": 5, "chipCount": 4, "moveCount": 12,
    "target": ["Jelly", "Collect"], "collect": {"red": 3, "crossBomb": 1},
    "jelly": ["00000", "00000", "00100", "00000", "00000"]})";
constexpr char kScore[] = R"({"width": 5, "height": 5, "chipCount": 4, "target": "Score"})";

class TargetRowPage : public ::testing::Test {
protected:
  TargetRowPage() : scene(4) {}

  void Start(const char* level) {
    scene.session->StartLevel(std::make_shared<LevelProfile>(content::ParseLevel(level, "level.json")));
    scene.Step();
  }
  // The search starts from the panel because a child's name need not be unique: the goal pop-up
  // and the end pages each have a "Box".
  engine::SceneObject& Bar() { return *scene.rt.scene.Find("TopBar")->FindChild("Bar"); }
  engine::SceneObject& Popup() { return *scene.rt.scene.Find("GoalPopup")->FindChild("Box"); }
  // Each entry of a row as "icon count".
  static std::vector<std::string> Entries(engine::SceneObject& row) {
    std::vector<std::string> out;
    // Entries are numbered from 1 and the loop stops at the first number not found, so a gap would
    // hide the entries after it. A row without entries gives an empty list.
    for (int i = 1; engine::SceneObject* entry = row.FindChild("Target" + std::to_string(i)); ++i) {
      const engine::Image* icon = entry->FindChild("Icon")->GetComponent<engine::Image>();
      out.push_back((icon->sprite ? icon->sprite->name : "none") + " " +
                    entry->FindChild("Left")->GetComponent<engine::Text>()->text);
    }
    return out;
  }
  // Opens an end page directly, without winning or losing, so its text tells of the session as it
  // stands. The text is copied before the field page returns, and the 30 steps let the pages
  // settle so that calls can follow each other.
  std::string EndMessage(const std::string& page, const char* label) {
    UIServer::main->ShowPage(page);
    scene.Step();
    const std::string text =
        scene.rt.scene.Find(page)->FindChild("Box")->FindChild(label)->GetComponent<engine::Text>()->text;
    UIServer::main->ShowPage(pages::kField);
    scene.Step(30);
    return text;
  }

  testsupport::WindowScene scene;
};

TEST_F(TargetRowPage, EachTargetShowsItsIconAndTicksDownInPlaceOfTheGoalBox) {
  Start(kJellyAndCollect);
  EXPECT_FALSE(Bar().FindChild("JellyGoal")->FindChild("Jelly")->ActiveSelf());
  EXPECT_FALSE(Bar().FindChild("ScoreGoal")->FindChild("Target")->ActiveSelf());
  engine::SceneObject& row = *Bar().FindChild("Targets");
  EXPECT_EQ(Entries(row), (std::vector<std::string>{"Jelly_1 1", "Chip_Red 3", "CrossBomb 1"}));

  // Two red chips taken and the cross bomb set off.
  scene.session->Report(PlayEventKind::ChipTaken, 0);
  scene.session->Report(PlayEventKind::ChipTaken, 0);
  // The number beside the event is a colour for a chip (0 is red) and a Powerup value here. The
  // session is told directly and no chip is destroyed, so the count has no flight to wait for: 3
  // reds less 2 leaves 1, and the one bomb leaves the done mark instead of a 0.
  scene.session->Report(PlayEventKind::PowerupTaken, static_cast<int32_t>(Powerup::CrossBomb));
  // The row catches up once per refresh period. Seconds times 60 gives steps, and the extra one
  // makes up for the cast rounding down.
  scene.Step(static_cast<int>(TargetRow::kRefreshSeconds * 60) + 1);
  EXPECT_EQ(Entries(row), (std::vector<std::string>{"Jelly_1 1", "Chip_Red 1",
                                                    "CrossBomb " + Tr(TextKey::TargetDoneMark)}));

  // The pop-up names both targets, a line each, over the same row.
  const std::string goal = Popup().FindChild("Goal")->GetComponent<engine::Text>()->text;
  EXPECT_EQ(goal, "12 步内清除所有果冻\n12 步内收集红色 3 个, 直线炸弹 1 个") << goal;
  // Both orders of the Collect target share one line of text but have an icon each, hence three
  // icons over two lines.
  EXPECT_EQ(Entries(*Popup().FindChild("Icons")).size(), 3u);
}

TEST_F(TargetRowPage, ATakenChipOfAnOrderFliesToItsIconWhichCountsDownWhenItLands) {
  Start(kJellyAndCollect);
  engine::SceneObject& row = *Bar().FindChild("Targets");
  // A flying chip is a child of the row for as long as it is in the air, so counting the children
  // with a TargetFlight counts the flights.
  const auto flights = [&] {
    int n = 0;
    for (engine::SceneObject* child : row.Children())
      n += child->GetComponent<TargetFlight>() ? 1 : 0;
    return n;
  };
  // Destroys the first chip of the colour that is not already going. Without the check on
  // destroing, two calls with no step between them could pick the same chip twice. False means the
  // board has none left.
  const auto take = [&](int32_t colour) {
    for (Chip* chip : scene.rt.scene.FindObjectsOfType<Chip>())
      if (chip->id == colour && !chip->destroing) {
        chip->DestroyChip();
        return true;
      }
    return false;
  };
  ASSERT_TRUE(take(0));
  ASSERT_TRUE(take(0));
  ASSERT_TRUE(take(1)) << "a green chip, which no order asks for";
  // After a full refresh a count still at 3 is held back by the flights and is not merely an old
  // reading. TargetFlight::kSeconds has to be longer than this wait, or the chips would have
  // landed before they are counted.
  scene.Step(static_cast<int>(TargetRow::kRefreshSeconds * 60) + 1);
  EXPECT_EQ(flights(), 2) << "the two red chips fly, the green one does not";
  EXPECT_EQ(Entries(row)[1], "Chip_Red 3") << "the count waits for them to land";
  scene.Step(static_cast<int>(TargetFlight::kSeconds * 60) + 2);
  EXPECT_EQ(flights(), 0);
  EXPECT_EQ(Entries(row)[1], "Chip_Red 1");
  // The order met, a further red chip counts for nothing and flies nowhere.
  ASSERT_TRUE(take(0));
  // The third red chip lands during this wait and meets the order, so the next one taken is the
  // fourth of three.
  scene.Step(static_cast<int>(TargetFlight::kSeconds * 60) + 2);
  ASSERT_TRUE(take(0));
  scene.Step();
  // One step after the chip is taken, a flight would still be in the air, so zero means that none
  // began.
  EXPECT_EQ(flights(), 0);
  scene.Step(static_cast<int>(TargetRow::kRefreshSeconds * 60) + 1);
  EXPECT_EQ(Entries(row)[1], "Chip_Red " + Tr(TextKey::TargetDoneMark));
}

TEST_F(TargetRowPage, ALevelOfOneGoalKeepsItsBoxAndShowsNoRow) {
  Start(kScore);
  EXPECT_TRUE(Bar().FindChild("ScoreGoal")->FindChild("Target")->ActiveSelf());
  EXPECT_TRUE(Entries(*Bar().FindChild("Targets")).empty());
  EXPECT_TRUE(Entries(*Popup().FindChild("Icons")).empty());
  // With one goal the losing page shows its general line, not a list of what is left.
  EXPECT_EQ(EndMessage(pages::kYouLose, "Text"), Tr(TextKey::LoseTryAgain));
}

TEST_F(TargetRowPage, TheEndPagesSayWhatEachTargetCameTo) {
  Start(kJellyAndCollect);
  // Only the bomb is reported, so the jelly and the three reds stay open and the messages mix
  // counts left with a finished order.
  scene.session->Report(PlayEventKind::PowerupTaken, static_cast<int32_t>(Powerup::CrossBomb));
  struct Case {
    Language language;
    std::string lose;
  };
  const Case cases[] = {
      {Language::English, "1 jelly left, 3 red left, line bombs: done"},
      {Language::Chinese, "果冻还差 1 个, 红色还差 3 个, 直线炸弹: 完成"},
  };
  // The level is not started again between the cases, so the language alone makes the difference.
  for (const Case& c : cases) {
    SetLanguage(scene.rt.store, c.language);
    EXPECT_EQ(EndMessage(pages::kYouLose, "Text"), c.lose);
  }
  // A win says so of each, unless it is a new best.
  SetLanguage(scene.rt.store, Language::English);
  for (const bool best : {false, true}) {
    // Set by hand, since no score is played for. The same "NewBest" label carries either the
    // record line or the list of targets, which still names open ones because the win page is
    // simply shown.
    scene.session->newBest = best;
    EXPECT_EQ(EndMessage(pages::kYouWin, "NewBest"),
              best ? Tr(TextKey::NewBest) : "1 jelly left, 3 red left, line bombs: done")
        << best;
  }
}

// A Drop level, alone or beside a Collect target: its items left show in the row, tick
// down as items leave, and the pop-up and the end pages name them.
TEST_F(TargetRowPage, TheItemsLeftOfADropTargetTickDownAndAreNamed) {
  struct Case {
    const char* name;
    std::string level;
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::string popup;
    std::string loseEnglish;
    std::string loseChinese;
  };
  // A fragment without its braces: each case adds its own target and closes it. The drop map has a
  // single @ while the row begins at 3, so the number shown follows dropCount and not the map.
  const std::string board = R"("width": 5, "height": 5, "chipCount": 4, "moveCount": 12, "dropCount": 3,
      "drop": ["..@..", ".....", ".....", ".....", "....."],
      "exit": [".....", ".....", ".....", ".....", ".vvv."])";
  const Case cases[] = {
      {"Drop alone",
       "{" + board + R"(, "target": "Drop"})",
       {"DropItem 3"},
       {"DropItem 2"},
       "12 步内运下 3 个宝箱",
       "2 items left",
       "宝箱还差 2 个"},
      {"Drop and Collect",
       "{" + board + R"(, "target": ["Drop", "Collect"], "collect": {"red": 3}})",
       {"DropItem 3", "Chip_Red 3"},
       {"DropItem 2", "Chip_Red 3"},
       "12 步内运下 3 个宝箱\n12 步内收集红色 3 个",
       "2 items left, 3 red left",
       "宝箱还差 2 个, 红色还差 3 个"},
  };
  const int refresh = static_cast<int>(TargetRow::kRefreshSeconds * 60) + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.level.c_str());
    // The second case starts over a row that last read "DropItem 2", so a full refresh passes
    // before it is read.
    scene.Step(refresh);
    engine::SceneObject& row = *Bar().FindChild("Targets");
    EXPECT_EQ(Entries(row), c.before);
    EXPECT_EQ(Popup().FindChild("Goal")->GetComponent<engine::Text>()->text, c.popup);
    // One item reported as gone takes 3 to 2; in the second case the reds must stay at 3.
    scene.session->Report(PlayEventKind::ItemLeft, 0);
    scene.Step(refresh);
    EXPECT_EQ(Entries(row), c.after);
    SetLanguage(scene.rt.store, Language::English);
    EXPECT_EQ(EndMessage(pages::kYouLose, "Text"), c.loseEnglish);
    // Chinese has to come last: the next case expects its pop-up text in Chinese, and the language
    // outlives the loop's pass.
    SetLanguage(scene.rt.store, Language::Chinese);
    EXPECT_EQ(EndMessage(pages::kYouLose, "Text"), c.loseChinese);
  }
}

} // namespace
} // namespace chipfall
