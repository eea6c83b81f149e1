#include "../session/goal_board.hpp"

#include "content/level_file.hpp"
#include "content/ui/level_list.hpp"
#include "engine/core/log.hpp"
#include "game/ui/level_button.hpp"
#include "game/ui/level_button_locker.hpp"
#include "game/ui/page_names.hpp"
#include "game/ui/play_seed.hpp"
#include "game/ui/score_star_from_memory.hpp"
#include "tests/support/data_readers.hpp"
#include "tests/support/play_writer.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace uitest {
namespace {

using namespace chipfall;
using goaltest::GoalBoard;

// The goal board's scene with a level list under the "LevelListPanel": buttons built
// by hand (small boards, so a level start is quick) or from level files.
class LevelList : public GoalBoard {
public:
  LevelList() { list = rt.scene.CreateObject("Levels", rt.scene.Find("LevelListPanel")); }

  // A button whose profile is a small board; authoredLevel is what the scene wrote into
  // the profile, which the button overrides with its place.
  LevelButton* AddButton(int authoredLevel = 0, FieldTarget target = FieldTarget::Score) {
    engine::SceneObject* o = rt.scene.CreateObject("Button", list);
    o->SetActive(false);
    rt.scene.CreateObject("Label", o)->AddComponent<engine::Text>()->text = "authored";
    lockObject = rt.scene.CreateObject("Lock", o);
    starsObject = rt.scene.CreateObject("Stars", o);
    o->AddComponent<engine::Button>();
    auto* button = o->AddComponent<LevelButton>();
    button->profile->level = authoredLevel;
    button->profile->width = 3;
    button->profile->height = 3;
    button->profile->target = target;
    button->profile->duraction = 77;
    auto* locker = o->AddComponent<LevelButtonLocker>();
    locker->lockedElements.emplace_back(lockObject);
    locker->unlockedElements.emplace_back(starsObject);
    o->SetActive(true);
    return button;
  }
  // Hides and shows the list again, as closing and opening its page does.
  void Reopen() {
    list->SetActive(false);
    list->SetActive(true);
  }

  engine::SceneObject* list = nullptr;
  engine::SceneObject* lockObject = nullptr;
  engine::SceneObject* starsObject = nullptr;
};

TEST(LevelButton, TakesItsNumberFromItsPlaceAmongItsSiblings) {
  LevelList l;
  l.Step(); // the pages are built and "LevelList" is shown
  std::vector<LevelButton*> buttons;
  for (int i = 0; i < 5; ++i)
    buttons.push_back(l.AddButton(40 + i));
  LevelButton* fifth = buttons[4];
  EXPECT_EQ(fifth->GetNumber(), 5);
  EXPECT_EQ(fifth->Object().Name(), "5");
  ASSERT_TRUE(fifth->label);
  EXPECT_EQ(fifth->label->text, "5");
  EXPECT_EQ(fifth->profile->level, 5);
  EXPECT_EQ(LevelButton::Find(5), fifth);
  EXPECT_EQ(LevelButton::Count(), 5);
}

TEST(LevelButton, PressStartsTheLevelOnceUntilTheListIsShownAgain) {
  LevelList l;
  l.Step();
  LevelButton* first = l.AddButton();
  LevelButton* second = l.AddButton(0, FieldTarget::Timer);
  *LevelButton::selected = false;

  first->Object().GetComponent<engine::Button>()->Click();
  // The level start: the button's own profile, a board of its size, play, the camera
  // and the page.
  EXPECT_EQ(LevelProfile::main.get(), first->profile.get());
  EXPECT_EQ(FieldAssistant::width(), 3);
  EXPECT_EQ(FieldAssistant::height(), 3);
  EXPECT_TRUE(l.session->isPlaying);
  EXPECT_EQ(l.session->eventCount, 1);
  EXPECT_EQ(l.ui->currentPage, pages::kField);
  l.Step(120);
  EXPECT_EQ(l.camera->Object().Position(), FieldCamera::kFieldPosition);

  // The page "Field" hid the list, which clears the guard; PlayLevel presses a button.
  l.ui->ShowPage(pages::kLevelList);
  LevelButton::PlayLevel(2);
  EXPECT_EQ(LevelProfile::main.get(), second->profile.get());
  // Its Timer goal has taken the first tenth of a second at once.
  EXPECT_NEAR(l.session->timeLeft(), 76.9f, 1e-4f);

  // No button of that number: nothing.
  *LevelButton::selected = false;
  LevelButton::PlayLevel(9);
  EXPECT_EQ(LevelProfile::main.get(), second->profile.get());
}

TEST(LevelButton, QuickSecondPressStartsNothing) {
  LevelList l;
  l.Step();
  // A list outside the pages, so that nothing hides it during the level start.
  l.list->SetParent(nullptr);
  LevelButton* first = l.AddButton();
  LevelButton* second = l.AddButton();
  l.Reopen();
  first->OnClick();
  second->OnClick();
  EXPECT_EQ(LevelProfile::main.get(), first->profile.get());
  l.Reopen();
  second->OnClick();
  EXPECT_EQ(LevelProfile::main.get(), second->profile.get());
}

TEST(LevelButton, TwoButtonsWithOneNumberAreAnError) {
  LevelList l;
  l.AddButton();
  engine::LogCapture capture(l.rt.log);
  engine::SceneObject* otherList = l.rt.scene.CreateObject("OtherLevels");
  engine::SceneObject* o = l.rt.scene.CreateObject("Button", otherList);
  o->AddComponent<LevelButton>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "two level buttons are numbered 1"));
  EXPECT_EQ(LevelButton::Count(), 1);
}

struct LockCase {
  const char* name;
  int button;         // which of three buttons
  int completeBefore; // stored "Complete_" of the level before; -1 absent
  bool alwaysUnlocked;
  bool editor;
  bool locked;
};

TEST(LevelButtonLocker, LocksUntilTheLevelBeforeIsComplete) {
  const LockCase cases[] = {
      {"level 1 is never locked", 1, -1, false, false, false},
      {"level 3 without the key of level 2", 3, -1, false, false, true},
      {"level 3 with level 2 at 0", 3, 0, false, false, true},
      {"level 3 once level 2 is complete", 3, 1, false, false, false},
      {"always unlocked", 3, -1, true, false, false},
      {"development run", 3, -1, false, true, false},
  };
  for (const LockCase& c : cases) {
    LevelList l;
    l.rt.app.isEditor = c.editor;
    if (c.completeBefore >= 0)
      l.rt.store.SetInt("Complete_" + std::to_string(c.button - 1), c.completeBefore);
    engine::LogCapture capture(l.rt.log);
    for (int i = 1; i <= 3; ++i)
      l.AddButton();
    auto* locker = l.list->Child(c.button - 1)->GetComponent<LevelButtonLocker>();
    engine::SceneObject* lock = l.list->Child(c.button - 1)->FindChild("Lock");
    engine::SceneObject* stars = l.list->Child(c.button - 1)->FindChild("Stars");
    locker->alwaysUnlocked = c.alwaysUnlocked;
    l.Reopen(); // the lock is worked out when the button is shown
    EXPECT_EQ(locker->num, c.button) << c.name;
    EXPECT_EQ(locker->Locked(), c.locked) << c.name;
    EXPECT_EQ(lock->ActiveSelf(), c.locked) << c.name;
    EXPECT_EQ(stars->ActiveSelf(), !c.locked) << c.name;
    EXPECT_EQ(locker->button->Enabled(), !c.locked) << c.name;
    const std::string line =
        "Level " + std::to_string(c.button) + " was unlocked because application was run in editor mode.";
    EXPECT_EQ(capture.Contains(engine::LogLevel::Info, line), c.editor) << c.name;
  }
}

TEST(LevelButtonLocker, AWinWhileTheListIsHiddenUnlocksTheNextLevelWhenItOpens) {
  LevelList l;
  l.Step();
  l.AddButton();
  LevelButton* second = l.AddButton();
  auto* locker = second->Object().GetComponent<LevelButtonLocker>();
  ASSERT_TRUE(locker->Locked());
  // A locked button does not answer a click.
  second->Object().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(LevelProfile::main, nullptr);

  // Level 1 is played and won (the real goal routine on a one-move board).
  LevelButton* first = LevelButton::Find(1);
  first->profile->width = 4;
  first->profile->height = 3;
  first->profile->moveCount = 1;
  first->profile->firstStarScore = 1;
  for (int py = 0; py < 3; ++py)
    for (int x = 0; x < 4; ++x)
      first->profile->SetChip(x, py, -1);
  first->OnClick();
  l.RemoveGenerators();
  for (int py = 0; py < 3; ++py)
    for (int x = 0; x < 4; ++x) {
      const int y = 2 - py;
      l.field->GetNewSimpleChip(x, y, l.Position(x, y),
                                goaltest::kOneLine[static_cast<size_t>(py)][static_cast<size_t>(x)] - '0');
    }
  l.Step();
  l.PlayerSwap(2, 2, Side::Bottom);
  ASSERT_GT(l.StepUntilPage(pages::kYouWin), 0);
  EXPECT_EQ(l.rt.store.GetInt("Complete_1"), 1);
  EXPECT_TRUE(locker->Locked()); // not shown since

  l.ui->ShowPage(pages::kLevelList);
  EXPECT_FALSE(locker->Locked());
  EXPECT_TRUE(second->Object().GetComponent<engine::Button>()->Enabled());
}

TEST(LevelButtonLocker, UnlockAllLevelsCompletesEveryButtonsLevel) {
  LevelList l;
  for (int i = 0; i < 20; ++i)
    l.AddButton();
  LevelButtonLocker::UnlockAllLevels();
  for (int n = 1; n <= 20; ++n)
    EXPECT_EQ(l.rt.store.GetInt("Complete_" + std::to_string(n)), 1) << n;
  EXPECT_FALSE(l.rt.store.HasKey("Complete_21"));
  l.Reopen();
  for (int i = 0; i < 20; ++i)
    EXPECT_FALSE(l.list->Child(i)->GetComponent<LevelButtonLocker>()->Locked());
}

TEST(ScoreStarFromMemory, ShowsTheStarsOfTheBestStoredScore) {
  LevelList l;
  l.rt.store.SetInt("Complete_1", 1); // the stars of level 2 are shown
  l.AddButton();
  LevelButton* button = l.AddButton();
  button->profile->firstStarScore = 100;
  button->profile->secondStarScore = 200;
  button->profile->thirdStarScore = 300;
  auto full = std::make_shared<engine::Sprite>();
  auto empty = std::make_shared<engine::Sprite>();
  std::vector<ScoreStarFromMemory*> stars;
  for (int s = 0; s < 3; ++s) {
    engine::SceneObject* o = l.rt.scene.CreateObject("Star", l.starsObject);
    o->SetActive(false);
    o->AddComponent<engine::Image>();
    auto* star = o->AddComponent<ScoreStarFromMemory>();
    star->fullStar = full;
    star->emptyStar = empty;
    star->starType = static_cast<StarType>(s);
    o->SetActive(true);
    stars.push_back(star);
  }
  ASSERT_EQ(stars[0]->button.Get(), button);
  l.rt.store.SetInt("Best_Score_2", 250);
  l.Reopen();
  EXPECT_EQ(stars[0]->image->sprite, full);
  EXPECT_EQ(stars[1]->image->sprite, full);
  EXPECT_EQ(stars[2]->image->sprite, empty);
  // A star whose score equals the best exactly is full.
  l.rt.store.SetInt("Best_Score_2", 300);
  l.Reopen();
  EXPECT_EQ(stars[2]->image->sprite, full);
}

TEST(NextLevel, AfterTheLastComesTheFirstAndRestartBuildsTheSameLevelAgain) {
  LevelList l;
  l.Step();
  for (int i = 0; i < 3; ++i)
    l.AddButton();
  LevelButton* last = LevelButton::Find(3);
  last->OnClick();
  l.Step(10);
  chipfall::PlayWriterForTests::SetScore(*l.session, 42);

  l.session->RestartLevel();
  EXPECT_EQ(LevelProfile::main.get(), last->profile.get());
  EXPECT_EQ(l.session->score(), 0);
  EXPECT_EQ(l.session->eventCount, 1);

  l.session->PlayNextLevel();
  EXPECT_EQ(LevelProfile::main.get(), LevelButton::Find(1)->profile.get());
  EXPECT_EQ(last->profile->level, 3);
  l.session->PlayNextLevel();
  EXPECT_EQ(LevelProfile::main.get(), LevelButton::Find(2)->profile.get());
  EXPECT_EQ(l.ui->currentPage, pages::kField);
}

// ---- The level list built from level files ----

TEST(LevelListBuilder, OneButtonPerLevelFileInFileNameOrder) {
  LevelList l;
  const auto folder = content::DefaultLevelFolder();
  const auto files = content::ListLevelFiles(folder);
  ASSERT_GE(files.size(), 2u);
  l.Step();
  l.ui->ShowPage(pages::kLevelList);
  const int made = content::BuildLevelButtons(*l.list, folder);
  ASSERT_EQ(made, static_cast<int>(files.size()));
  ASSERT_EQ(LevelButton::Count(), made);
  for (int n = 1; n <= made; ++n) {
    LevelButton* button = LevelButton::Find(n);
    ASSERT_NE(button, nullptr) << n;
    const LevelProfile expected = content::LoadLevelFile(files[static_cast<size_t>(n - 1)]);
    EXPECT_EQ(button->Object().Name(), std::to_string(n));
    EXPECT_EQ(button->label->text, std::to_string(n));
    EXPECT_EQ(button->profile->level, n);
    EXPECT_EQ(button->profile->width, expected.width) << files[static_cast<size_t>(n - 1)];
    EXPECT_EQ(button->profile->height, expected.height);
    EXPECT_EQ(button->profile->target, expected.target);
    EXPECT_EQ(button->profile->moveCount, expected.moveCount);
    // Three stars, each on this button (those of a locked level are hidden).
    const auto stars = button->Object().GetComponentsInChildren<ScoreStarFromMemory>(true);
    ASSERT_EQ(stars.size(), 3u);
    if (n == 1) {
      for (const ScoreStarFromMemory* star : stars)
        EXPECT_EQ(star->button.Get(), button);
    }
  }
  // Nothing stored: only the first level is open.
  EXPECT_FALSE(LevelButton::Find(1)->Object().GetComponent<LevelButtonLocker>()->Locked());
  EXPECT_TRUE(LevelButton::Find(2)->Object().GetComponent<LevelButtonLocker>()->Locked());

  // The first button plays the first file's level.
  *LevelButton::selected = false;
  LevelButton::Find(1)->Object().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(FieldAssistant::width(), LevelButton::Find(1)->profile->width);
  EXPECT_TRUE(l.session->isPlaying);
}

TEST(LevelListBuilder, AFileThatDoesNotLoadIsLeftOutWithAnError) {
  const auto folder = chipfall::testsupport::TempPath("levels");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto files = content::ListLevelFiles(content::DefaultLevelFolder());
  std::filesystem::copy_file(files[0], folder / "a.json");
  std::ofstream(folder / "b.json") << "{ not json";
  std::filesystem::copy_file(files[1], folder / "c.json");
  // Well-formed JSON that the library cannot hold: a number too big for a double.
  std::ofstream(folder / "d.json") << R"({"width": 3, "height": 3, "chipCount": 4, "x": {"y": 1e309}})";

  LevelList l;
  engine::LogCapture capture(l.rt.log);
  EXPECT_EQ(content::BuildLevelButtons(*l.list, folder), 2);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "b.json"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "d.json: x: cannot be read (number overflow"));
  EXPECT_EQ(LevelButton::Find(2)->profile->width, content::LoadLevelFile(files[1]).width);
  std::filesystem::remove_all(folder);
}

// A folder that cannot be listed and has no index: no buttons, and the log says why.
TEST(LevelListBuilder, AListThatCannotBeReadMakesNoButtonsWithAnError) {
  const auto folder = chipfall::testsupport::TempPath("unlisted");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(content::ListLevelFiles(content::DefaultLevelFolder())[0], folder / "a.json");
  const engine::PlainFileReader plain;
  const chipfall::testsupport::UnlistableReader unlistable(plain);
  const chipfall::testsupport::ScopedDataReader use(unlistable);
  LevelList l;
  engine::LogCapture capture(l.rt.log);
  EXPECT_EQ(content::BuildLevelButtons(*l.list, folder), 0);
  EXPECT_EQ(LevelButton::Count(), 0);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "level list: " + (folder / "index.txt").string() + ": no such file"));
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace uitest

namespace chipfall::uitest_seed {
namespace {

// The colour ids of a 3 x 3 board, row by row.
std::vector<int> Colours() {
  std::vector<int> ids;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      Chip* chip = FieldAssistant::main->GetSlot(x, y)->GetChip();
      ids.push_back(chip ? chip->id : -1);
    }
  return ids;
}

TEST(PlaySeed, AWindowPlayDrawsAFreshLoggedSeedThatReplaysItsBoard) {
  uitest::LevelList l;
  l.Step();
  LevelButton* button = l.AddButton();
  l.AddButton();
  const engine::LogCapture log(l.rt.log);
  auto play = [&] {
    LevelButton::StartLevel(button->profile);
    return Colours();
  };
  auto loggedSeed = [&] {
    const std::string line = log.Entries().back().text;
    const std::string prefix = "seed of this play: ";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return std::stoull(line.substr(prefix.size()));
  };

  // Unset (the runner, the tests): a level start leaves the source as it was.
  l.rt.random.Seed(42);
  play();
  const uint32_t next = l.rt.random.NextU32();
  l.rt.random.Seed(42);
  play();
  EXPECT_EQ(l.rt.random.NextU32(), next);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "seed of this play"));

  // Fresh: every play its own seed, in the log; that seed given back replays the board.
  SetPlaySeedPolicy(PlaySeedPolicy::Fresh);
  std::map<uint64_t, std::vector<int>> boards;
  for (int i = 0; i < 4; ++i) {
    std::vector<int> board = play();
    boards[loggedSeed()] = std::move(board);
  }
  EXPECT_EQ(boards.size(), 4u) << "four plays, four seeds";
  const auto& [seed, board] = *boards.rbegin();
  SetPlaySeedPolicy(PlaySeedPolicy::Fixed, seed);
  EXPECT_EQ(play(), board);
  EXPECT_EQ(loggedSeed(), seed);
  EXPECT_EQ(play(), board) << "a given seed seeds every play alike";
}

} // namespace
} // namespace chipfall::uitest_seed
