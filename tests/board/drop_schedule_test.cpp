// When a Drop level's generators let an item in: after dropEvery moves, below dropOnBoard
// on the board, up to dropCount in all; never on a level without the keys.
#include "game/board/drop_items.hpp"
#include "game/board/play.hpp"
#include "game/level/level_profile.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace chipfall {
namespace {

using K = PlayEventKind;

struct Case {
  const char* name;
  int placed;                    // items placed on the board in the level file
  std::vector<PlayEvent> events; // what happened before the question
  bool due;
};

TEST(DropSchedule, LetsAnItemInOnlyWhenTheMovesTheRoomAndTheCountAllow) {
  // dropCount 3, dropOnBoard 2, dropEvery 2.
  const PlayEvent move{K::MovesSpent, 1};
  const PlayEvent entered{K::ItemEntered};
  const PlayEvent left{K::ItemLeft};
  const PlayEvent points{K::PointsScored, 30};
  const std::vector<Case> cases = {
      {"the first item at once when none is placed", 0, {}, true},
      {"a placed item counts as just come", 1, {}, false},
      {"two moves after the placed one", 1, {move, points, move}, true},
      {"one move after the last one came", 0, {entered, move}, false},
      {"two moves after the last one came", 0, {entered, move, move}, true},
      {"the board holds dropOnBoard items", 1, {move, move, entered, move, move}, false},
      {"one of them has left since", 1, {move, move, entered, left, move, move}, true},
      {"dropCount have come in all",
       1,
       {move, move, entered, left, move, move, entered, left, move, move},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = std::make_shared<LevelProfile>();
    level->width = 3;
    level->height = 3;
    level->goalValues = {{drop_keys::kCount, 3}, {drop_keys::kOnBoard, 2}, {drop_keys::kEvery, 2}};
    for (int i = 0; i < c.placed; ++i)
      (*level->drop)[static_cast<size_t>(LevelProfile::Index(i, 0))] = true;
    Play play(level, {}, Budget(BudgetKind::Moves, 20, 0.0f));
    DropSchedule schedule;
    schedule.Reset(level.get());
    // Asked on the way too, as the generators ask: the answer must not depend on it.
    for (const PlayEvent& e : c.events) {
      schedule.ItemDue(play);
      play.Record(e.kind, e.value, 0);
    }
    EXPECT_EQ(schedule.ItemDue(play), c.due);
  }
}

TEST(DropSchedule, ALevelWithoutItsKeysLetsNoItemIn) {
  auto level = std::make_shared<LevelProfile>();
  Play play(level, {}, Budget(BudgetKind::Moves, 20, 0.0f));
  DropSchedule schedule;
  schedule.Reset(level.get());
  EXPECT_FALSE(schedule.ItemDue(play));
  schedule.Reset(nullptr);
  EXPECT_FALSE(schedule.ItemDue(play));
}

} // namespace
} // namespace chipfall
