// A Drop level's file: its keys and layers load and save, a level of another goal keeps
// its file as it was, and each kind of bad input is one clear line naming the file and
// the key.
#include "content/level_file.hpp"
#include "game/goals/goal_registry.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace chipfall {
namespace {

using json = nlohmann::json;

// A 4 x 4 Drop level with an item and two exits, changed by `edit`.
std::string Level(const json& edit) {
  // The rows of a layer run from the top of the board down, and a character's place in its row is
  // x. The '@' therefore stands at (1, 1) and the two 'v' at (1, 3) and (3, 3), in the bottom row.
  json level = {{"width", 4},
                {"height", 4},
                {"chipCount", 3},
                {"moveCount", 10},
                {"target", "Drop"},
                {"dropCount", 2},
                {"drop", {"....", ".@..", "....", "...."}},
                {"exit", {"....", "....", "....", ".v.v"}}};
  // A merge patch replaces a plain value or an array whole, merges objects key by key, and removes
  // a key whose new value is null. So {"exit", nullptr} yields a level without an exit layer,
  // while {"dropOnBoard", 2} adds a key and leaves the rest alone.
  level.merge_patch(edit);
  return level.dump();
}

// dropCount comes from the base level, dropOnBoard from the edit, and dropEvery is in neither, so
// its 3 has to be filled in by the loader.
TEST(DropLevelFile, LoadsItsKeysAndLayersAndSavesThemAsItLoaded) {
  const LevelProfile level = content::ParseLevel(Level({{"dropOnBoard", 2}}), "drop.json");
  EXPECT_EQ(level.targets, std::vector<std::string>{"Drop"});
  EXPECT_EQ(GoalRegistry::TargetsOf(level).front()->Name(), std::string("Drop"));
  EXPECT_EQ(level.goalValues.at("dropCount"), 2);
  EXPECT_EQ(level.goalValues.at("dropOnBoard"), 2);
  EXPECT_EQ(level.goalValues.at("dropEvery"), 3); // the default
  EXPECT_TRUE(level.GetDrop(1, 1));
  // One row above the item; together with the check before it this catches a layer read upside
  // down or shifted.
  EXPECT_FALSE(level.GetDrop(1, 0));
  EXPECT_TRUE(level.GetExit(1, 3));
  EXPECT_TRUE(level.GetExit(3, 3));
  EXPECT_FALSE(level.GetExit(2, 3));

  // The saved text is compared with its own reload, not with the input, because saving may lay the
  // keys out differently from the text the test wrote.
  const std::string saved = content::LevelToText(level);
  EXPECT_EQ(content::LevelToText(content::ParseLevel(saved, "saved.json")), saved);
  // A saver that dropped a layer could still pass the round trip above, so the layers are also
  // looked for in the text itself.
  EXPECT_NE(saved.find("\"exit\""), std::string::npos) << saved;
  EXPECT_NE(saved.find(".@.."), std::string::npos) << saved;
}

// The base level stays the same and the target becomes a list, with Drop first in one case and
// last in the others, so the layers must not depend on its place in the list.
TEST(DropLevelFile, ItsLayersLoadWhereverDropIsOneOfTheTargets) {
  struct Case {
    json target;
    json extra;
    TextKey text; // of the Drop target's line in the goal pop-up
  };
  const std::vector<Case> cases = {
      {{"Drop", "Collect"}, {{"collect", {{"red", 3}}}}, TextKey::GoalDrop},
      {{"Jelly", "Drop"}, {{"jelly", {"1000", "0000", "0000", "0000"}}}, TextKey::GoalDrop},
      // On the clock the moves are not asked for.
      {{"Timer", "Drop"}, {{"moveCount", 0}, {"duraction", 30}}, TextKey::GoalDropInTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.dump());
    json edit = c.extra;
    // Set after the extra keys are copied, this array takes the place of the base level's single
    // "Drop" when the patch is merged.
    edit["target"] = c.target;
    const LevelProfile level = content::ParseLevel(Level(edit), "several.json");
    EXPECT_EQ(level.targets, c.target.get<std::vector<std::string>>());
    EXPECT_TRUE(level.GetDrop(1, 1));
    EXPECT_TRUE(level.GetExit(3, 3));
    EXPECT_EQ(level.goalValues.at("dropCount"), 2);
    // The text depends on the whole level, not on the Drop goal alone: the same items ask for
    // GoalDrop on moves and for GoalDropInTime beside Timer.
    EXPECT_EQ(GoalRegistry::Find("Drop")->Text(level).key, c.text);
    const std::string saved = content::LevelToText(level);
    EXPECT_EQ(content::LevelToText(content::ParseLevel(saved, "saved.json")), saved);
    EXPECT_NE(saved.find(".@.."), std::string::npos) << saved;
  }
}

TEST(DropLevelFile, AnotherGoalsFileHasNoneOfItsLayers) {
  const LevelProfile level = content::ParseLevel(
      R"({"width": 3, "height": 3, "chipCount": 3, "target": "Jelly", "jelly": ["100", "000", "000"]})",
      "jelly.json");
  const std::string saved = content::LevelToText(level);
  EXPECT_EQ(saved.find("\"exit\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\"drop\""), std::string::npos) << saved;
  // The input has no wallH, yet the saved text does. The saver thus writes a common layer the
  // input left out, which gives the two absences above their meaning.
  EXPECT_NE(saved.find("\"wallH\""), std::string::npos) << saved;
}

// Apart from its edit a case is the valid base level, so the one error expected comes from that
// edit. The whole message is compared, including rows and columns, which count from 1: the item at
// (1, 1) is reported as row 2, column 2.
TEST(DropLevelFile, BadInputIsOneLineNamingTheFileAndTheKey) {
  struct Case {
    json edit;
    std::string error;
  };
  // Some cases also fix which error comes first. With dropCount 1 and two items placed, the
  // default dropOnBoard of 1 is exceeded too, but dropCount is named. A dropOnBoard of 17 passes
  // the range of 1 to 99 and fails against the 4 x 4 = 16 cells. When both drop and exit are
  // foreign to the level, exit is named. One blocked exit is an error even though the other exit
  // can be reached.
  const std::vector<Case> cases = {
      {{{"dropCount", 0}}, "bad.json: dropCount: must be from 1 to 99, not 0"},
      {{{"dropCount", -3}}, "bad.json: dropCount: must be from 1 to 99, not -3"},
      {{{"dropOnBoard", 0}}, "bad.json: dropOnBoard: must be from 1 to 99, not 0"},
      {{{"dropEvery", -1}}, "bad.json: dropEvery: must be from 1 to 99, not -1"},
      {{{"moveCount", 0}}, "bad.json: moveCount: must be at least 1 for a Drop level on moves"},
      {{{"dropOnBoard", 17}}, "bad.json: dropOnBoard: 17 items cannot stand on a board of 16 cells"},
      {{{"dropCount", 1}, {"drop", {"@...", ".@..", "....", "...."}}},
       "bad.json: drop: 2 items are placed, more than the 1 of dropCount"},
      {{{"drop", {"@...", ".@..", "....", "...."}}},
       "bad.json: drop: 2 items are placed, more than the 1 of dropOnBoard"},
      {{{"slot", {"####", "#.##", "####", "####"}}},
       "bad.json: drop row 2, column 2: an item on a position without a cell (slot '.')"},
      {{{"block", {"0000", "0100", "0000", "0000"}}},
       "bad.json: drop row 2, column 2: an item on a blocker cell (a blocker cell starts without a chip)"},
      {{{"exit", {"....", "....", "....", "...."}}},
       "bad.json: exit: a Drop level needs at least one exit ('v') in its bottom row"},
      {{{"exit", {"....", "....", "v...", "...."}}},
       "bad.json: exit row 3, column 1: an exit must be in the bottom row, where the items leave the board"},
      {{{"slot", {"####", "####", "####", "###."}}},
       "bad.json: exit row 4, column 4: an exit on a position without a cell (slot '.')"},
      {{{"slot", {"####", "###.", "####", "####"}}},
       "bad.json: exit row 4, column 4: no item can fall into this exit: a hole or a wall lies above it in "
       "its column"},
      {{{"wallH", {"....", "....", ".._.", "...."}}, {"exit", {"....", "....", "....", "..v."}}},
       "bad.json: exit row 4, column 3: no item can fall into this exit: a hole or a wall lies above it in "
       "its column"},
      {{{"exit", {"....", "....", "....", ".x.."}}},
       "bad.json: exit row 4, column 2: 'x' is not allowed here (use 'v' exit for the items or '.' none)"},
      {{{"target", "Score"}, {"dropCount", nullptr}},
       R"(bad.json: exit: is a key of a "Drop" level, not of a "Score" one)"},
      {{{"target", "Jelly"}, {"exit", nullptr}, {"drop", nullptr}},
       R"(bad.json: dropCount: is a key of a "Drop" level, not of a "Jelly" one)"},
      {{{"target", {"Jelly", "Collect"}}, {"collect", {{"red", 3}}}, {"dropCount", nullptr}},
       R"(bad.json: exit: is a key of a "Drop" level, not of a "Jelly" and "Collect" one)"},
      {{{"target", {"Jelly", "Collect"}},
        {"collect", {{"red", 3}}},
        {"dropCount", nullptr},
        {"exit", nullptr}},
       R"(bad.json: drop: is a key of a "Drop" level, not of a "Jelly" and "Collect" one)"},
  };
  for (const Case& c : cases) {
    const std::string text = Level(c.edit);
    SCOPED_TRACE(text);
    try {
      content::ParseLevel(text, "bad.json");
      // Reached when the bad level loads without an exception. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const content::LevelFileError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

} // namespace
} // namespace chipfall
