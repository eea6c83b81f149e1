/*
 * Checks the JSON level format from both sides: what a text loads as, which message refuses it,
 * and what a profile is saved as. ErrorOf turns a refusal by ParseLevel into a string, so tables
 * of bad texts can be held against their messages, and ExpectSameLevel compares two profiles for
 * the round trips. Tests that need the disk work in a TempDir, whose destructor removes the
 * folder. Most messages are compared word for word, so a new wording in the loader needs the same
 * change here.
 */
#include "content/level_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using chipfall::FieldTarget;
using chipfall::LevelProfile;
using chipfall::content::LevelFileError;
using chipfall::content::LevelToText;
using chipfall::content::LoadLevelFile;
using chipfall::content::ParseLevel;
using chipfall::content::SaveLevelFile;

namespace fs = std::filesystem;

namespace {

// The layers are not symmetric, so a loader that read them upside down or swapped x and y would
// fail the test that reads single cells. The top row has no cells, and its chips are '.' to match.
const char* kExample = R"({
  "width": 5, "height": 3, "chipCount": 6, "moveCount": 30, "target": "Score",
  "firstStarScore": 100, "secondStarScore": 200, "thirdStarScore": 300, "duraction": 100,
  "slot":    [".....", "#####", "#####"],
  "chip":    [".....", "34156", "11213"],
  "jelly":   ["00000", "00000", "00100"],
  "block":   ["00000", "00000", "00000"],
  "powerup": ["00000", "00000", "00000"],
  "wallV":   [".....", ".....", "|...."],
  "wallH":   [".....", "..._.", "....."]
})";

// The message ParseLevel gives for text, or "" when it loads.
std::string ErrorOf(const std::string& text) {
  // Only LevelFileError becomes text; an exception of another type passes through and fails the
  // calling test. The name bad.json is what the expected messages start with.
  try {
    ParseLevel(text, "bad.json");
  } catch (const LevelFileError& e) {
    return e.what();
  }
  return "";
}

// A fresh folder under the system's temporary folder, removed at the end.
struct TempDir {
  fs::path path;
  TempDir() {
    // The random number keeps test programs that run side by side out of each other's folders.
    std::random_device rd;
    path = fs::temp_directory_path() / ("chipfall-level-test-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // With an error_code, remove_all reports a failed removal there instead of throwing. An
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void WriteFile(const fs::path& p, const std::string& text) {
  // The stream is closed, and so flushed, when the function returns, so the caller can load the
  // file at once. Binary mode keeps line ends as given.
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Compares what a level file stores. The field named level is left out because it is not stored,
// so a round trip resets it. The size checks do not stop the function, so the cell loop runs over
// the size of a even when b differs.
void ExpectSameLevel(const LevelProfile& a, const LevelProfile& b) {
  EXPECT_EQ(a.levelID, b.levelID);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.chipCount, b.chipCount);
  EXPECT_EQ(a.moveCount, b.moveCount);
  EXPECT_EQ(a.target, b.target);
  EXPECT_EQ(a.firstStarScore, b.firstStarScore);
  EXPECT_EQ(a.secondStarScore, b.secondStarScore);
  EXPECT_EQ(a.thirdStarScore, b.thirdStarScore);
  EXPECT_EQ(a.duraction, b.duraction);
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++) {
      // Adds the cell to any failure below, as x,y counted from 0.
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(a.GetSlot(x, y), b.GetSlot(x, y));
      EXPECT_EQ(a.GetChip(x, y), b.GetChip(x, y));
      EXPECT_EQ(a.GetJelly(x, y), b.GetJelly(x, y));
      EXPECT_EQ(a.GetBlock(x, y), b.GetBlock(x, y));
      EXPECT_EQ(a.GetPowerup(x, y), b.GetPowerup(x, y));
      EXPECT_EQ(a.GetWallV(x, y), b.GetWallV(x, y));
      EXPECT_EQ(a.GetWallH(x, y), b.GetWallH(x, y));
    }
}

} // namespace

TEST(LevelFile, ExampleLoadsWithTheFirstStringAsTheTopRow) {
  const LevelProfile p = ParseLevel(kExample, "example.json");
  EXPECT_EQ(p.width, 5);
  EXPECT_EQ(p.height, 3);
  EXPECT_EQ(p.chipCount, 6);
  EXPECT_EQ(p.target, FieldTarget::Score);
  for (int x = 0; x < 5; x++) {
    EXPECT_FALSE(p.GetSlot(x, 0));
    EXPECT_TRUE(p.GetSlot(x, 1));
    EXPECT_TRUE(p.GetSlot(x, 2));
    // A '.' in the chip layer loads as -1, the code for no chip, while 0 would mean a random one.
    EXPECT_EQ(p.GetChip(x, 0), -1);
  }
  // Row 1 is "34156", so x = 0 gives 3 and x = 4 gives 6. The getters take x first, then y.
  EXPECT_EQ(p.GetChip(0, 1), 3);
  EXPECT_EQ(p.GetChip(4, 1), 6);
  EXPECT_EQ(p.GetChip(3, 2), 1);
  EXPECT_EQ(p.GetJelly(2, 2), 1);
  EXPECT_EQ(p.GetJelly(2, 1), 0);
  // The bar is in the third string, so the wall belongs to row 2 and must not show up in row 1.
  EXPECT_TRUE(p.GetWallV(0, 2));
  EXPECT_FALSE(p.GetWallV(0, 1));
  EXPECT_TRUE(p.GetWallH(3, 1));
  // The level number does not come from the text, so it keeps its default.
  EXPECT_EQ(p.level, 0);
}

TEST(LevelFile, MissingFieldsTakeTheProfileDefaults) {
  const LevelProfile p = ParseLevel(R"({"width": 4, "height": 2, "chipCount": 5})", "min.json");
  // The scalar fields are held against a default-built profile, so a changed default needs no
  // change here. The cell layers below are held against fixed values.
  const LevelProfile d;
  EXPECT_EQ(p.levelID, d.levelID);
  EXPECT_EQ(p.moveCount, d.moveCount);
  EXPECT_EQ(p.target, d.target);
  EXPECT_EQ(p.firstStarScore, d.firstStarScore);
  EXPECT_EQ(p.secondStarScore, d.secondStarScore);
  EXPECT_EQ(p.thirdStarScore, d.thirdStarScore);
  EXPECT_EQ(p.duraction, d.duraction);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 4; x++) {
      // Without a slot layer every position is a cell, and without a chip layer every chip is 0, a
      // random one.
      EXPECT_TRUE(p.GetSlot(x, y));
      EXPECT_EQ(p.GetChip(x, y), 0);
      EXPECT_EQ(p.GetJelly(x, y), 0);
      EXPECT_EQ(p.GetBlock(x, y), 0);
      EXPECT_EQ(p.GetPowerup(x, y), 0);
      EXPECT_FALSE(p.GetWallV(x, y));
      EXPECT_FALSE(p.GetWallH(x, y));
    }
}

TEST(LevelFile, CharactersMapToTheProfileCodes) {
  const LevelProfile p = ParseLevel(R"({
    "width": 4, "height": 3, "chipCount": 6, "levelID": 9, "target": "Jelly", "moveCount": 12,
    "slot":    ["####", "#.##", "####"],
    "chip":    ["0-.6", "1.23", "4500"],
    "jelly":   ["0129", "0000", "3000"],
    "block":   ["0000", "0010", "0900"],
    "powerup": ["0123", "0000", "0000"],
    "wallV":   ["|.|.", "....", ".|.."],
    "wallH":   ["_.._", "....", "...."]
  })",
                                    "codes.json");
  EXPECT_EQ(p.levelID, 9);
  EXPECT_EQ(p.target, FieldTarget::Jelly);
  EXPECT_EQ(p.moveCount, 12);
  // The hole is the '.' in "#.##". The jelly, block and powerup layers have 0 there, as anything
  // else on a hole would be refused.
  EXPECT_FALSE(p.GetSlot(1, 1));
  // The tables are indexed [y][x], so they read like the strings: row 1, "1.23", gives {1, -1, 2,
  // 3}. Both '-' and '.' load as -1.
  const int chips[3][4] = {{0, -1, -1, 6}, {1, -1, 2, 3}, {4, 5, 0, 0}};
  const int jelly[3][4] = {{0, 1, 2, 9}, {0, 0, 0, 0}, {3, 0, 0, 0}};
  const int block[3][4] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 9, 0, 0}};
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 4; x++) {
      EXPECT_EQ(p.GetChip(x, y), chips[y][x]) << x << "," << y;
      EXPECT_EQ(p.GetJelly(x, y), jelly[y][x]) << x << "," << y;
      EXPECT_EQ(p.GetBlock(x, y), block[y][x]) << x << "," << y;
    }
  EXPECT_EQ(p.GetPowerup(0, 0), 0);
  EXPECT_EQ(p.GetPowerup(1, 0), 1); // CrossBomb
  EXPECT_EQ(p.GetPowerup(2, 0), 2); // SimpleBomb
  EXPECT_EQ(p.GetPowerup(3, 0), 3); // ColorBomb
  // In "|.|." the walls are to the right of columns 0 and 2. The last column has to stay free,
  // since a wall there faces no cell.
  EXPECT_TRUE(p.GetWallV(0, 0));
  EXPECT_FALSE(p.GetWallV(1, 0));
  EXPECT_TRUE(p.GetWallV(2, 0));
  EXPECT_TRUE(p.GetWallV(1, 2));
  EXPECT_TRUE(p.GetWallH(0, 0));
  EXPECT_TRUE(p.GetWallH(3, 0));
  EXPECT_FALSE(p.GetWallH(0, 1));
}

// The boards below leave their top row without cells: one or two colours are refused on
// a board that refills.
TEST(LevelFile, OneColourIsFineWhenNoTwoRandomChipsTouch) {
  // With one colour, two random chips side by side would always match. Here the zeros form a
  // checkerboard, "0.0" over ".0.", so no two of them share a side.
  EXPECT_EQ(ErrorOf(R"({"width": 3, "height": 4, "chipCount": 1, "slot": ["...", "###", "###", "###"],
                        "chip": ["...", "0.0", ".0.", "0.0"]})"),
            "");
  // Neighbours across a hole or a blocker do not count.
  EXPECT_EQ(ErrorOf(R"({"width": 3, "height": 2, "chipCount": 1, "slot": ["...", "#.#"]})"), "");
  // Chips that are not given are random, so the two bottom cells would clash. The blocker in the
  // second one prevents it, because a blocker cell starts without a chip.
  EXPECT_EQ(
      ErrorOf(R"({"width": 2, "height": 2, "chipCount": 1, "slot": ["..", "##"], "block": ["00", "01"]})"),
      "");
  // Two colours with one authored neighbour of each group beside a random chip would
  // fail; one group beside it leaves the other colour free.
  EXPECT_EQ(
      ErrorOf(R"({"width": 3, "height": 2, "chipCount": 2, "slot": ["...", "###"], "chip": ["...", "101"]})"),
      "");
}

TEST(LevelFile, FewColoursOnlyOnBoardsThatDoNotRefill) {
  const std::string refused =
      "bad.json: chipCount: must be at least 3 on a board that refills (one with a cell "
      "in its top row): with 2 the new chips line up by themselves so often that a chain "
      "of matches hardly ever ends";
  // No slot layer means a full top row, so this board refills. The same two colours load further
  // down, where the top row is "....".
  EXPECT_EQ(ErrorOf(R"({"width": 4, "height": 4, "chipCount": 2})"), refused);
  // One top-row cell is enough to refill.
  EXPECT_EQ(ErrorOf(R"({"width": 4, "height": 4, "chipCount": 2, "slot": ["..#.", "####", "####", "####"]})"),
            refused);
  EXPECT_EQ(ErrorOf(R"({"width": 4, "height": 4, "chipCount": 2, "slot": ["....", "####", "####", "####"]})"),
            "");
  // 3 is the limit itself and must load, so the rule may refuse only counts below it.
  EXPECT_EQ(ErrorOf(R"({"width": 4, "height": 4, "chipCount": 3})"), "");
}

TEST(LevelFile, BadFilesGiveOneClearMessage) {
  // The message is the whole expected text. It counts rows and columns from 1, so "row 2, column
  // 3" is the cell the getters call (2, 1).
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  // A board 3 wide and 2 high with 4 colours, so a good layer here has two strings of three
  // characters. The row and column messages below depend on these sizes.
  const std::string sizes = R"("width": 3, "height": 2, "chipCount": 4)";
  // Puts more fields after the required ones. The comma is left out when there are none, as a
  // trailing comma is not valid JSON. A required field passed in here is a second copy, so
  // chipCount 7 is refused as given twice and not for its range; cases that need another size or
  // colour count spell out the whole file.
  auto level = [&](const std::string& more) { return "{" + sizes + (more.empty() ? "" : ", " + more) + "}"; };
  // Some cases settle which of two complaints wins. The last three have one or two colours on a
  // board with cells in its top row, which the refill rule refuses too, yet the message must be
  // about the chip. In "102" the random middle chip stands between groups 1 and 2, which are all
  // the colours there are. A moveCount of 0 lies within 0 to 999 and is refused by a second rule
  // that depends on the target. 18446744073709551615 is the largest unsigned 64-bit number and
  // must not wrap to -1.
  const Case cases[] = {
      {"array", "[1, 2]", "bad.json: must hold a JSON object, not array"},
      {"string", "\"level\"", "bad.json: must hold a JSON object, not string"},
      {"no width", R"({"height": 2, "chipCount": 4})", "bad.json: width: is required"},
      {"no height", R"({"width": 2, "chipCount": 4})", "bad.json: height: is required"},
      {"no chipCount", R"({"width": 2, "height": 4})", "bad.json: chipCount: is required"},
      {"width 0", R"({"width": 0, "height": 2, "chipCount": 4})",
       "bad.json: width: must be from 1 to 12, not 0"},
      {"height 13", R"({"width": 2, "height": 13, "chipCount": 4})",
       "bad.json: height: must be from 1 to 12, not 13"},
      {"width text", R"({"width": "5", "height": 2, "chipCount": 4})",
       "bad.json: width: must be a whole number, not string"},
      {"width bool", R"({"width": true, "height": 2, "chipCount": 4})",
       "bad.json: width: must be a whole number, not boolean"},
      {"chipCount 7", level(R"("chipCount": 7)"), "bad.json: chipCount: is given twice"},
      {"chipCount 0", R"({"width": 2, "height": 2, "chipCount": 0})",
       "bad.json: chipCount: must be from 1 to 6, not 0"},
      {"moves fraction", level(R"("moveCount": 2.5)"),
       "bad.json: moveCount: must be a whole number, not a fraction"},
      {"moves negative", level(R"("moveCount": -1)"), "bad.json: moveCount: must be from 0 to 999, not -1"},
      {"moves huge", level(R"("moveCount": 18446744073709551615)"),
       "bad.json: moveCount: must be from 0 to 999, not 18446744073709551615"},
      {"moves zero", level(R"("moveCount": 0)"),
       "bad.json: moveCount: must be at least 1 for a Score or Jelly level"},
      {"levelID negative", level(R"("levelID": -3)"),
       "bad.json: levelID: must be from 0 to 2147483647, not -3"},
      {"score zero", level(R"("firstStarScore": 0)"),
       "bad.json: firstStarScore: must be from 1 to 10000000, not 0"},
      {"duraction negative", level(R"("duraction": -5)"),
       "bad.json: duraction: must be from 0 to 3600, not -5"},
      {"timer without time", level(R"("target": "Timer", "duraction": 0)"),
       "bad.json: duraction: must be at least 1 second for a Timer level"},
      {"stars equal", level(R"("firstStarScore": 200, "secondStarScore": 200)"),
       "bad.json: secondStarScore: must be above firstStarScore (200 <= 200)"},
      {"stars descending", level(R"("secondStarScore": 500, "thirdStarScore": 400)"),
       "bad.json: thirdStarScore: must be above secondStarScore (400 <= 500)"},
      {"target name", level(R"("target": "Moves")"),
       R"(bad.json: target: must be "Score", "Timer", "Jelly", "Collect" or "Drop", not "Moves")"},
      {"target number", level(R"("target": 1)"),
       R"(bad.json: target: must be "Score", "Timer", "Jelly", "Collect" or "Drop", not number)"},
      {"unknown key", level(R"("colours": 3)"), "bad.json: colours: is not a level field"},
      {"level stored", level(R"("level": 3)"),
       "bad.json: level: is not stored in a level file (the level number is the file's place in the level "
       "list)"},
      {"duplicate key", level(R"("moveCount": 5, "moveCount": 6)"), "bad.json: moveCount: is given twice"},
      {"layer not array", level(R"("chip": "000")"),
       "bad.json: chip: must be an array of 2 strings of 3 characters, not string"},
      {"too few rows", level(R"("jelly": ["000"])"), "bad.json: jelly: has 1 rows, expected 2 (the height)"},
      {"too many rows", level(R"("slot": ["###", "###", "###"])"),
       "bad.json: slot: has 3 rows, expected 2 (the height)"},
      {"short row", level(R"("block": ["000", "00"])"),
       "bad.json: block row 2: has 2 characters, expected 3 (the width)"},
      {"row not string", level(R"("wallV": ["...", 7])"),
       "bad.json: wallV row 2: must be a string, not number"},
      {"slot char", level(R"("slot": ["#x#", "###"])"),
       "bad.json: slot row 1, column 2: 'x' is not allowed here (use '#' cell or '.' no cell)"},
      {"chip 7", level(R"("chip": ["000", "070"])"),
       "bad.json: chip row 2, column 2: '7' is not allowed here (use '0' random, '1'-'6' colour group, '-' "
       "or '.' "
       "no chip)"},
      {"jelly letter", level(R"("jelly": ["00a", "000"])"),
       "bad.json: jelly row 1, column 3: 'a' is not allowed here (use '0'-'9')"},
      {"block non-ascii", level("\"block\": [\"0\xC3\xA9\", \"000\"]"),
       "bad.json: block row 1, column 2: only ASCII characters are allowed in a layer"},
      {"control character", level(R"("jelly": ["0\t0", "000"])"),
       "bad.json: jelly row 1, column 2: \\x09 is not allowed here (use '0'-'9')"},
      {"powerup 4", level(R"("powerup": ["000", "400"])"),
       "bad.json: powerup row 2, column 1: '4' is not allowed here (use '0' none, '1' CrossBomb, '2' "
       "SimpleBomb, '3' "
       "ColorBomb)"},
      {"wallV char", level(R"("wallV": ["_..", "..."])"),
       "bad.json: wallV row 1, column 1: '_' is not allowed here (use '|' wall on the right of the cell or "
       "'.' no "
       "wall)"},
      {"wallV edge", level(R"("wallV": ["...", "..|"])"),
       "bad.json: wallV row 2, column 3: a wall here faces no cell (it is on the edge of the board)"},
      {"wallH edge", level(R"("wallH": ["...", "_.."])"),
       "bad.json: wallH row 2, column 1: a wall here faces no cell (it is on the edge of the board)"},
      {"jelly on hole", level(R"("slot": ["###", "#.#"], "jelly": ["000", "010"])"),
       "bad.json: jelly row 2, column 2: jelly on a position without a cell (slot '.')"},
      {"block on hole", level(R"("slot": [".##", "###"], "block": ["200", "000"])"),
       "bad.json: block row 1, column 1: a blocker on a position without a cell (slot '.')"},
      {"powerup on hole", level(R"("slot": ["##.", "###"], "powerup": ["003", "000"])"),
       "bad.json: powerup row 1, column 3: a power-up on a position without a cell (slot '.')"},
      {"powerup on blocker", level(R"("block": ["000", "010"], "powerup": ["000", "010"])"),
       "bad.json: powerup row 2, column 2: a power-up on a blocker cell (a blocker cell starts without a "
       "chip)"},
      {"no cells", level(R"("slot": ["...", "..."])"), "bad.json: slot: the board has no cells"},
      {"jelly level without jelly", level(R"("target": "Jelly")"),
       "bad.json: jelly: a Jelly level needs at least one jelly cell"},
      {"one colour, random neighbours",
       R"({"width": 3, "height": 2, "chipCount": 1, "chip": ["0.1", "..0"]})",
       "bad.json: chip row 2, column 3: this random chip ('0') can never get a colour: its neighbours' "
       "colour groups "
       "take all 1 colours"},
      {"one colour, two random", R"({"width": 3, "height": 2, "chipCount": 1, "chip": ["..0", "..0"]})",
       "bad.json: chip row 1, column 3: with chipCount 1 two neighbouring random chips ('0') always get the "
       "same "
       "colour; make one of them a colour group, an empty cell or a blocker"},
      {"two colours boxed in", R"({"width": 3, "height": 1, "chipCount": 2, "chip": ["102"]})",
       "bad.json: chip row 1, column 2: this random chip ('0') can never get a colour: its neighbours' "
       "colour groups "
       "take all 2 colours"},
  };
  // A failed EXPECT does not end the loop, so one run shows each case that is wrong, labelled by
  // its name.
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.text), c.message) << c.what;
}

TEST(LevelFile, NotJsonNamesThePlace) {
  const std::string message = ErrorOf("{\"width\": 3,\n  \"height\": }");
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The column and the parser's own words after it are left open.
  EXPECT_EQ(message.rfind("bad.json: not valid JSON (parse error at line 2, column ", 0), 0u) << message;
  // An empty text is not JSON, and neither is a second value after the first, as in the next
  // check.
  EXPECT_EQ(ErrorOf("").rfind("bad.json: not valid JSON (", 0), 0u);
  EXPECT_EQ(ErrorOf("{} {}").rfind("bad.json: not valid JSON (", 0), 0u);
}

TEST(LevelFile, LoadReportsMissingUnreadableAndOversizedFiles) {
  TempDir dir;
  // Does for LoadLevelFile what ErrorOf does for ParseLevel, so the checks on the path and the
  // file's size are covered as well.
  auto errorOf = [](const fs::path& p) -> std::string {
    try {
      LoadLevelFile(p);
    } catch (const LevelFileError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(errorOf(dir.path / "absent.json"), (dir.path / "absent.json").string() + ": no such file");
  // The folder does exist, so it must get a different message from the absent file above.
  EXPECT_EQ(errorOf(dir.path), dir.path.string() + ": not a regular file");
  const fs::path big = dir.path / "big.json";
  // 2 << 20 is 2097152 bytes. Spaces alone are not JSON either, so getting the size message shows
  // that the size is checked before the text is parsed.
  WriteFile(big, std::string(2 << 20, ' '));
  EXPECT_EQ(errorOf(big).rfind(big.string() + ": too large for a level file", 0), 0u);
  const fs::path good = dir.path / "good.json";
  WriteFile(good, kExample);
  EXPECT_EQ(errorOf(good), "");
  const fs::path broken = dir.path / "broken.json";
  WriteFile(broken, R"({"width": 3, "height": 1, "chipCount": 9})");
  // A fault in the content is reported under the full path, in the place where ParseLevel puts the
  // name it is given.
  EXPECT_EQ(errorOf(broken), broken.string() + ": chipCount: must be from 1 to 6, not 9");
}

TEST(LevelFile, SaveAndLoadRoundTrip) {
  LevelProfile p;
  p.levelID = 31;
  p.level = 7; // not stored
  p.width = 6;
  p.height = 5;
  p.chipCount = 5;
  p.moveCount = 17;
  p.target = FieldTarget::Timer;
  p.firstStarScore = 1500;
  p.secondStarScore = 3000;
  p.thirdStarScore = 4500;
  p.duraction = 90;
  // Two opposite corners become holes. The chip at (0, 0) is set to none below, while the one at
  // (5, 4) keeps its default; both must come back unchanged.
  p.SetSlot(0, 0, false);
  p.SetSlot(5, 4, false);
  p.SetChip(0, 0, -1);
  p.SetChip(1, 0, 3);
  p.SetChip(2, 2, -1);
  p.SetChip(3, 3, 6);
  // Jelly, blocker and power-ups all sit on real cells, and no power-up shares a cell with the
  // blocker, or the save would be refused.
  p.SetJelly(2, 1, 2);
  p.SetBlock(4, 4, 3);
  p.SetPowerup(1, 1, 1);
  p.SetPowerup(2, 3, 2);
  p.SetPowerup(3, 1, 3);
  // The last column is 5 and the bottom row is 4. The vertical walls stop at column 4 and the
  // horizontal ones at row 3, because a wall on the edge is not saved and the comparison would
  // then fail.
  p.SetWallV(0, 2, true);
  p.SetWallV(4, 0, true);
  p.SetWallH(3, 0, true);
  p.SetWallH(5, 3, true);

  TempDir dir;
  const fs::path file = dir.path / "round.json";
  SaveLevelFile(p, file);
  const LevelProfile back = LoadLevelFile(file);
  ExpectSameLevel(p, back);
  // The level number was 7 before saving and comes back as the default.
  EXPECT_EQ(back.level, 0);
  // After a save that succeeds, nothing under the .tmp name may remain in the folder.
  EXPECT_FALSE(fs::exists(dir.path / "round.json.tmp"));
  // Saving again gives the same text.
  EXPECT_EQ(LevelToText(back), LevelToText(p));

  // The example file loads, saves and loads to the same level.
  const LevelProfile example = ParseLevel(kExample, "example.json");
  // Compares profiles, not texts, since the saved text need not have the layout of kExample.
  ExpectSameLevel(ParseLevel(LevelToText(example), "again.json"), example);
}

TEST(LevelFile, SaveLeavesOutWhatHasNoEffectAndRefusesWhatWouldNotLoad) {
  LevelProfile p;
  p.width = 3;
  p.height = 2;
  p.chipCount = 4;
  p.SetWallV(2, 0, true); // right of the last column
  p.SetWallH(1, 1, true); // under the bottom row
  p.SetPowerup(0, 0, 8);  // no power-up
  // ParseLevel refuses walls on the edge and unknown power-up characters, so this loads only if
  // LevelToText has left all three out.
  const LevelProfile back = ParseLevel(LevelToText(p), "edges.json");
  EXPECT_FALSE(back.GetWallV(2, 0));
  EXPECT_FALSE(back.GetWallH(1, 1));
  EXPECT_EQ(back.GetPowerup(0, 0), 0);

  TempDir dir;
  const fs::path file = dir.path / "level.json";
  // These words show at the end whether a refused save has touched the file.
  WriteFile(file, "old contents");

  LevelProfile jellyOnHole = p;
  jellyOnHole.SetSlot(1, 1, false);
  jellyOnHole.SetJelly(1, 1, 1);
  try {
    SaveLevelFile(jellyOnHole, file);
    ADD_FAILURE() << "saved a level that would not load";
  } catch (const LevelFileError& e) {
    // The path stands here twice: once for the save and once in the loading error it quotes. The
    // cell set as (1, 1) is named as row 2, column 2.
    EXPECT_EQ(std::string(e.what()),
              file.string() + ": not saved: " + file.string() +
                  ": jelly row 2, column 2: jelly on a position without a cell (slot '.')");
  }
  LevelProfile bigChip = p;
  // The colour groups end at 6, so this is the first chip code without a character.
  bigChip.SetChip(0, 1, 7);
  EXPECT_THROW(SaveLevelFile(bigChip, file), LevelFileError);
  LevelProfile deepJelly = p;
  // A layer has one character for each cell, so 9 is the deepest jelly it can hold.
  deepJelly.SetJelly(2, 1, 10);
  EXPECT_THROW(SaveLevelFile(deepJelly, file), LevelFileError);
  // Read only after all three refused saves, so one check covers them all.
  std::ifstream in(file);
  // The extra brackets around the first argument keep this from being read as the declaration of a
  // function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old contents");
}

// A value the format has no character for: a chip or power-up code that means none is
// written as none; any other names its cell and is refused.
TEST(LevelFile, SaveWritesNoneOrNamesTheCellOfAValueWithoutACharacter) {
  struct Case {
    // Pointers to member functions let one loop work on different layers: set writes the value at
    // (x, y) and get reads the same layer back.
    void (LevelProfile::*set)(int, int, int);
    int (LevelProfile::*get)(int, int) const;
    int x, y, value;
    int loaded;        // what the saved text loads as, when it is written
    const char* error; // or the message
  };
  // The first three must be refused, so their loaded value is not used. The last two have an empty
  // error and must load: chip -5 comes back as -1 and power-up -2 as 0, the codes for none. A
  // blocker level has no such reading, so -1 is refused there.
  const Case cases[] = {
      {&LevelProfile::SetChip, &LevelProfile::GetChip, 0, 1, 7, 0,
       "chip row 2, column 1: code 7 has no character (0-6 or none)"},
      {&LevelProfile::SetJelly, &LevelProfile::GetJelly, 2, 1, 10, 0,
       "jelly row 2, column 3: level 10 has no character (0-9)"},
      {&LevelProfile::SetBlock, &LevelProfile::GetBlock, 1, 0, -1, 0,
       "block row 1, column 2: level -1 has no character (0-9)"},
      {&LevelProfile::SetChip, &LevelProfile::GetChip, 1, 0, -5, -1, ""},
      {&LevelProfile::SetPowerup, &LevelProfile::GetPowerup, 2, 0, -2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    LevelProfile p;
    p.width = 3;
    p.height = 2;
    p.chipCount = 4;
    (p.*c.set)(c.x, c.y, c.value);
    try {
      const LevelProfile back = ParseLevel(LevelToText(p), "none.json");
      // Reached only when nothing was thrown, so a case that expects a message fails here.
      EXPECT_STREQ(c.error, "");
      EXPECT_EQ((back.*c.get)(c.x, c.y), c.loaded);
    } catch (const LevelFileError& e) {
      // No file name stands in front of these messages, because the error comes from LevelToText,
      // before ParseLevel is given "none.json".
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(LevelFile, ListSortsJsonFilesByName) {
  TempDir dir;
  // The names are created out of order, and a folder may be read in any order, so the result is
  // right only if it is sorted. The text {} lacks the required fields and would not load, so
  // listing must not depend on the content.
  for (const char* name : {"10-b.json", "02-a.json", "01-c.json", "notes.txt"})
    WriteFile(dir.path / name, "{}");
  // Four names now end in .json, but this one is a folder, so only three files may be listed.
  fs::create_directories(dir.path / "03-folder.json");
  const auto files = chipfall::content::ListLevelFiles(dir.path);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "01-c.json");
  EXPECT_EQ(files[1].filename(), "02-a.json");
  EXPECT_EQ(files[2].filename(), "10-b.json");
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(chipfall::content::ListLevelFiles(dir.path / "absent").empty());
}
