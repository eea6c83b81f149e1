#include "content/level_file.hpp"
#include "game/board/slot_for_chip.hpp"
#include "tests/support/test_scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using chipfall::Chip;
using chipfall::testsupport::TestScene;

// A level whose top row starts empty, so the generators fill it, with colour groups
// 1 and 2 among the random chips and group 6 in one corner.
std::string LevelText(int chipCount) {
  return R"({"width": 6, "height": 6, "chipCount": )" + std::to_string(chipCount) + R"(,
    "chip": ["------",
             "010000",
             "000000",
             "000020",
             "000000",
             "600000"]})";
}

struct Colours {
  std::set<int> all;
  int groupOne = -1;
  int groupTwo = -1;
  int groupSix = -1;
};

Colours BoardColours(TestScene& s) {
  Colours c;
  for (Chip* chip : s.rt.scene.FindObjectsOfType<Chip>())
    if (chip->parentSlot)
      c.all.insert(chip->id);
  // Board row = 5 - profile row.
  c.groupOne = s.ChipAt(1, 4) ? s.ChipAt(1, 4)->id : -1;
  c.groupTwo = s.ChipAt(4, 2) ? s.ChipAt(4, 2)->id : -1;
  c.groupSix = s.ChipAt(0, 0) ? s.ChipAt(0, 0)->id : -1;
  return c;
}

// The random chips of the first layout and the chips the generators make during play
// come from the same colour ids 0..chipCount-1, so a level never shows more colours
// than it says; only a group above chipCount adds one of its own.
TEST(LevelColours, StartingAndGeneratedChipsShareTheLevelsColours) {
  for (int n = 3; n <= 5; n++) // fewer colours are refused on a board that refills
    for (uint64_t seed = 1; seed <= 15; seed++) {
      TestScene s(seed);
      *s.profile = chipfall::content::ParseLevel(LevelText(n), "colours.json");
      s.BuildField();
      ASSERT_EQ(s.ChipAt(2, 5), nullptr) << "the top row starts empty";
      ASSERT_GE(s.Settle(), 0);
      ASSERT_NE(s.ChipAt(2, 5), nullptr) << "the generators filled the top row";

      const Colours c = BoardColours(s);
      ASSERT_GE(c.groupOne, 0);
      ASSERT_GE(c.groupTwo, 0);
      EXPECT_LT(c.groupOne, n) << "chipCount " << n << " seed " << seed;
      EXPECT_LT(c.groupTwo, n) << "chipCount " << n << " seed " << seed;
      EXPECT_NE(c.groupOne, c.groupTwo);
      EXPECT_GE(c.groupSix, n) << "group 6 is beyond chipCount " << n;
      std::set<int> withoutSix = c.all;
      withoutSix.erase(c.groupSix);
      for (int id : withoutSix)
        EXPECT_LT(id, n) << "chipCount " << n << " seed " << seed;
      EXPECT_LE(static_cast<int>(c.all.size()), n + 1) << "chipCount " << n << " seed " << seed;
    }
}

} // namespace
