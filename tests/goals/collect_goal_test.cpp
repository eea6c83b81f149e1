// Collect levels and levels of several targets, played by the runner on tiny boards of
// two colours and no refill (group 1 is always green and group 2 red, and nothing falls
// in from the top), so the take of every swap is known: the dump's "targets" show it.
#include "app/bot/headless_play.hpp"
#include "app/bot/policies.hpp"
#include "content/level_file.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace chipfall {
namespace {

using nlohmann::json;

// Rows 1-3 of a 5 x 4 board under an empty top row. Swapping (1, 2) to the right lines up
// three green in the top row; nothing else moves.
constexpr char kGreenLine[] = R"("slot": [".....", "#####", "#####", "#####"],
                                 "chip": [".....", "11211", "11212", "22121"])";
// Swapping (0, 2) to the right lines up three red in the top row, the middle one a colour
// bomb (powerup code 3), which sweeps the other five red.
constexpr char kRedSweep[] = R"("slot": [".....", "#####", "#####", "#####"],
                                "chip": [".....", "21221", "11211", "22122"],
                                "powerup": ["00000", "00300", "00000", "00000"])";

std::string Level(const std::string& keys, const std::string& board) {
  return R"({"width": 5, "height": 4, "chipCount": 2, )" + keys + ", " + board + "}";
}

// Star scores a line of three passes (it scores 9).
constexpr char kLowStars[] = R"("firstStarScore": 1, "secondStarScore": 2, "thirdStarScore": 3, )";

struct RunnerCase {
  std::string name;
  std::string level;
  std::string input;
  // The dump's "targets", compact.
  std::string targets;
  // The end page's sound, or none while the level goes on.
  std::string end;
};

json RunLevel(const std::string& name, const std::string& level, const std::string& input) {
  std::string file = name;
  std::replace_if(
      file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
  const std::string path = testsupport::TempPath(file + ".json").string();
  std::ofstream(path) << level;
  const auto run =
      testsupport::RunProgram("run " + path + " --seed 1 --frames 900 --give-up " + input + " --dump -");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return json::parse(run.out);
}

std::string EndSound(const json& dump) {
  for (const json& sound : dump.at("sounds"))
    if (sound.at("name") == "YouWin" || sound.at("name") == "YouLose")
      return sound.at("name");
  return "";
}

void Play(const RunnerCase& c) {
  SCOPED_TRACE(c.name);
  const json dump = RunLevel(c.name, c.level, c.input);
  EXPECT_EQ(dump.at("targets"), json::parse(c.targets));
  EXPECT_EQ(EndSound(dump), c.end);
  // The shuffle of a tiny board may warn that it deals new colours; nothing may fail.
  for (const json& line : dump.at("log"))
    EXPECT_NE(line.at("level"), "error") << line.dump();
}

// A Collect level asking more than the board holds, so it goes on and each count shows
// what was taken; with or without an order of one blocker.
std::string Asking(bool blocker) {
  return std::string(
             R"("target": "Collect", "moveCount": 5, "collect": {"red": 99, "green": 99, "colorBomb": 1,
                        "simpleBomb": 1)") +
         (blocker ? R"(, "blocker": 1})" : "}");
}

// The dump's "targets" of such a level: the count left of each order, in the order the
// orders are shown (colours, power-ups, blockers).
std::string Left(const std::vector<std::pair<std::string, int>>& counts) {
  json list = json::array();
  for (const auto& [thing, left] : counts)
    list.push_back({{"thing", thing}, {"left", left}});
  return json::array({{{"goal", "Collect"}, {"met", false}, {"counts", list}}}).dump();
}

TEST(CollectTarget, WhatTheDocsSayCountsIsCountedAndNothingElse) {
  // A blocker beside (3, 0); a colour bomb beside a bomb at (2, 1) and (3, 1).
  const std::string withBlocker =
      std::string(kGreenLine) + R"(, "block": ["00000", "00000", "00000", "00001"])";
  const std::string withPair =
      std::string(kGreenLine) + R"(, "powerup": ["00000", "00000", "00320", "00000"])";
  const std::vector<RunnerCase> cases = {
      {"a match", Level(Asking(true), withBlocker), "--swap 1,2,Right@90",
       Left({{"red", 99}, {"green", 96}, {"bombs", 1}, {"colour bombs", 1}, {"blockers", 1}}), ""},
      // The cut chip is red; the blocker beside it goes with it.
      {"the cut booster", Level(Asking(true), withBlocker), "--booster Cut@90 --tap 3,0@100",
       Left({{"red", 98}, {"green", 99}, {"bombs", 1}, {"colour bombs", 1}, {"blockers", 0}}), ""},
      {"the shake's shuffle", Level(Asking(true), withBlocker), "--booster Shake@90",
       Left({{"red", 99}, {"green", 99}, {"bombs", 1}, {"colour bombs", 1}, {"blockers", 1}}), ""},
      // Three red in the line, five swept; the five green left then line up by themselves
      // and the board has no move left.
      {"the colour bomb's sweep", Level(Asking(false), kRedSweep), "--swap 0,2,Right@90",
       Left({{"red", 91}, {"green", 94}, {"bombs", 1}, {"colour bombs", 0}}), "YouLose"},
      {"two power-ups combined", Level(Asking(false), withPair), "--swap 2,1,Right@90",
       Left({{"red", 94}, {"green", 90}, {"bombs", 0}, {"colour bombs", 0}}), "YouLose"},
  };
  for (const RunnerCase& c : cases)
    Play(c);
}

TEST(CollectTarget, TheShakeMovesTheChipsItDoesNotCount) {
  const std::string level = Level(Asking(false), kGreenLine);
  const auto chips = [](const json& dump) {
    std::string ids;
    for (const json& cell : dump.at("cells"))
      ids += cell.at("chip").is_null() ? "." : std::to_string(cell.at("chip").at("id").get<int>());
    return ids;
  };
  EXPECT_NE(chips(RunLevel("shaken", level, "--booster Shake@90")), chips(RunLevel("still", level, "")));
}

// The two cells a swap "X,Y,SIDE@FRAME" exchanges, the lower-left first, so that both
// ways of writing one swap read the same.
std::string SwapCells(const std::string& swap) {
  int x = 0;
  int y = 0;
  char side[8] = {};
  if (std::sscanf(swap.c_str(), "%d,%d,%7[A-Za-z]", &x, &y, side) != 3)
    return swap;
  const std::string s = side;
  const int nx = x + (s == "Right") - (s == "Left");
  const int ny = y + (s == "Top") - (s == "Bottom");
  const std::pair<int, int> a{x, y};
  const std::pair<int, int> b{nx, ny};
  const auto [lo, hi] = std::minmax(a, b);
  return std::to_string(lo.first) + "," + std::to_string(lo.second) + "-" + std::to_string(hi.first) + "," +
         std::to_string(hi.second);
}

TEST(CollectTarget, TheSmartBotTakesTheColourAnOrderWants) {
  // Two moves only, worth the same: (2, 1)-(3, 1) lines up three green, (3, 1)-(3, 2)
  // three red.
  const std::string board = R"("slot": [".....", "...##", "#####", "##.#."],
                               "chip": [".....", "...22", "11212", "21.1."])";
  const struct {
    std::string order;
    std::string swap;
  } cases[] = {{"green", "2,1-3,1"}, {"red", "3,1-3,2"}};
  for (const auto& c : cases)
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      const LevelProfile level = content::ParseLevel(
          Level(R"("target": "Collect", "moveCount": 3, "collect": {")" + c.order + R"(": 3})", board),
          "bot.json");
      const auto player = app::MakeBotPlayer(app::Policy::Smart, level, seed);
      const app::PlayOutcome play = app::PlayHeadless(level, seed, *player);
      ASSERT_FALSE(play.swaps.empty()) << c.order;
      EXPECT_EQ(SwapCells(play.swaps.front()), c.swap) << c.order << " seed " << seed;
    }
}

TEST(SeveralTargets, TheLastTargetMetWinsAndOneUnmetWhenTheBudgetEndsLoses) {
  const std::string jellyAndCollect = [] {
    std::ifstream in(std::string(CHIPFALL_SOURCE_DIR) + "/tests/fixtures/collect-and-jelly.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const std::string jellyMet = R"({"goal":"Jelly","met":true,"counts":[{"thing":"jelly","left":0}]})";
  const std::string scoreMet = R"({"goal":"Score","met":true,"counts":[{"thing":"points","left":0}]})";
  // A red bomb at (0, 0): the end's burn sets it off, and the red it takes are not the player's.
  const std::string bombBoard =
      std::string(kGreenLine) + R"(, "powerup": ["00000", "00000", "00000", "20000"])";
  const std::string redOrder = R"(, "collect": {"red": 2})";
  const std::vector<RunnerCase> cases = {
      {"jelly cleared, green not yet", jellyAndCollect, "--swap 0,2,Right@90",
       "[" + jellyMet + R"(,{"goal":"Collect","met":false,"counts":[{"thing":"green","left":4}]}])", ""},
      {"jelly cleared, then green", jellyAndCollect, "--swap 0,2,Right@90 --swap 1,1,Bottom@300",
       "[" + jellyMet + R"(,{"goal":"Collect","met":true,"counts":[{"thing":"green","left":0}]}])", "YouWin"},
      // The third star alone would have ended a Score level.
      {"the third star beside an order unmet",
       Level(kLowStars + std::string(R"("target": ["Score", "Collect"], "moveCount": 2)") + redOrder,
             bombBoard),
       "--swap 1,2,Right@90",
       "[" + scoreMet + R"(,{"goal":"Collect","met":false,"counts":[{"thing":"red","left":2}]}])", ""},
      {"the moves out with an order unmet",
       Level(kLowStars + std::string(R"("target": ["Score", "Collect"], "moveCount": 1)") + redOrder,
             bombBoard),
       "--swap 1,2,Right@90",
       "[" + scoreMet + R"(,{"goal":"Collect","met":false,"counts":[{"thing":"red","left":2}]}])", "YouLose"},
      // The first star is enough beside other targets: won with three moves left.
      {"the first star and the order, below the third",
       Level(
           R"("firstStarScore": 5, "target": ["Score", "Collect"], "moveCount": 4, "collect": {"green": 3})",
           kGreenLine),
       "--swap 1,2,Right@90",
       "[" + scoreMet + R"(,{"goal":"Collect","met":true,"counts":[{"thing":"green","left":0}]}])", "YouWin"},
      // Won long before the clock's 60 seconds.
      {"the clock's score and an order",
       Level(kLowStars +
                 std::string(R"("target": ["Timer", "Collect"], "duraction": 60, "collect": {"green": 3})"),
             kGreenLine),
       "--swap 1,2,Right@90",
       R"([{"goal":"Timer","met":true,"counts":[{"thing":"points","left":0}]},{"goal":"Collect","met":true,"counts":[{"thing":"green","left":0}]}])",
       "YouWin"},
  };
  for (const RunnerCase& c : cases)
    Play(c);
}

TEST(CollectLevelFile, EachBadTargetOrOrderIsOneLineNamingTheFileAndTheKey) {
  struct Case {
    std::string keys;
    std::string error;
  };
  const std::string board = R"("width": 3, "height": 3, "chipCount": 4, "block": ["000", "000", "001"])";
  const std::vector<Case> cases = {
      {R"("target": "Collect")",
       R"(collect: a Collect level needs at least one order, for example {"red": 20})"},
      {R"("target": "Collect", "collect": {})",
       R"(collect: a Collect level needs at least one order, for example {"red": 20})"},
      {R"("target": "Collect", "collect": {"red": 0})", "collect.red: must be from 1 to 999, not 0"},
      {R"("target": "Collect", "collect": {"red": -2})", "collect.red: must be from 1 to 999, not -2"},
      {R"("target": "Collect", "collect": {"red": 1.5})",
       "collect.red: must be a whole number, not a fraction"},
      {R"("target": "Collect", "collect": [3])", "collect: must be an object of whole numbers, not array"},
      {R"("target": "Collect", "collect": {"pink": 3})",
       R"(collect: "pink" is not one of its entries (use "red", "green", "blue", "yellow", "purple", "orange", "simpleBomb", "crossBomb", "colorBomb", "blocker"))"},
      {R"("target": "Collect", "collect": {"purple": 3})",
       "collect.purple: the level has no purple chips (with chipCount 4 its colours are red, green, blue and "
       "yellow)"},
      {R"("target": "Collect", "collect": {"blocker": 2})",
       "collect.blocker: asks for 2 blockers, but the board has 1"},
      {R"("target": "Collect", "moveCount": 0, "collect": {"red": 2})",
       "moveCount: must be at least 1 for a Collect level on moves"},
      {R"("collect": {"red": 2})", R"(collect: is a key of a "Collect" level, not of a "Score" one)"},
      {R"("target": ["Jelly", "Score"], "collect": {"red": 2})",
       R"(collect: is a key of a "Collect" level, not of a "Jelly" and "Score" one)"},
      {R"("target": [])", "target: must name at least one goal"},
      {R"("target": ["Collect", "Collect"], "collect": {"red": 2})", R"(target: names "Collect" twice)"},
      {R"("target": ["Collect", "Timer"], "collect": {"red": 2})",
       R"(target: "Timer" runs on time, so it must be the first target (the targets share the first one's budget))"},
      {R"("target": ["Score", "Drops"])",
       R"(target 2: must be "Score", "Timer", "Jelly", "Collect" or "Drop", not "Drops")"},
      {R"("target": ["Score", 3])",
       R"(target 2: must be "Score", "Timer", "Jelly", "Collect" or "Drop", not number)"},
  };
  for (const Case& c : cases) {
    try {
      content::ParseLevel("{" + board + ", " + c.keys + "}", "bad.json");
      ADD_FAILURE() << "loaded: " << c.keys;
    } catch (const content::LevelFileError& e) {
      EXPECT_EQ(e.what(), "bad.json: " + c.error) << c.keys;
    }
  }
}

TEST(CollectLevelFile, TargetsAndOrdersSaveAsTheyLoaded) {
  const std::vector<std::string> levels = {
      R"({"width": 3, "height": 3, "chipCount": 4, "target": ["Jelly", "Collect"], "jelly": ["000", "010", "000"],
          "collect": {"blue": 12, "colorBomb": 1}})",
      R"({"width": 3, "height": 3, "chipCount": 3, "target": "Collect", "collect": {"red": 5}})",
      R"({"width": 3, "height": 3, "chipCount": 3, "target": ["Timer", "Collect"], "collect": {"green": 5}})",
  };
  for (const std::string& text : levels) {
    const LevelProfile level = content::ParseLevel(text, "level.json");
    const std::string saved = content::LevelToText(level);
    const LevelProfile again = content::ParseLevel(saved, "saved.json");
    EXPECT_EQ(again.targets, level.targets) << saved;
    EXPECT_EQ(again.target, level.target) << saved;
    EXPECT_EQ(again.goalTables, level.goalTables) << saved;
    EXPECT_EQ(content::LevelToText(again), saved);
  }
  const LevelProfile mixed = content::ParseLevel(levels.front(), "level.json");
  EXPECT_EQ(mixed.target, FieldTarget::Jelly);
  EXPECT_EQ(mixed.targets, (std::vector<std::string>{"Jelly", "Collect"}));
  EXPECT_EQ(mixed.goalTables.at("collect"), (std::map<std::string, int32_t>{{"blue", 12}, {"colorBomb", 1}}));
}

} // namespace
} // namespace chipfall
