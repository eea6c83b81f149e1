#include "board_fixture.hpp"

#include "engine/core/log.hpp"
#include "game/board/slot.hpp"
#include "game/session/session_assistant.hpp"

namespace chipfall::testing {
namespace {

using BoardAudit = BoardTest;

// The builder reads the current level for every cell code; without one there is
// nothing to build, and the board in place must stay as it is.
TEST_F(BoardAudit, CreateFieldWithoutACurrentLevelLeavesTheBoardAlone) {
  Size(5, 4);
  Build();
  Slot* before = Board().GetSlot(2, 2);
  ASSERT_NE(before, nullptr);
  SessionAssistant::main->eventCount = 7;

  LevelProfile::main.reset();
  engine::LogCapture log(runtime.log);
  Field other(3, 3);
  other.chipCount = 4;
  EXPECT_NO_THROW(Board().CreateField(std::move(other)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no current level to build"));
  EXPECT_EQ(FieldAssistant::width(), 5);
  EXPECT_EQ(Board().GetSlot(2, 2), before);
  EXPECT_FALSE(before->Object().IsDestroyRequested());
  EXPECT_EQ(SessionAssistant::main->eventCount, 7);
  runtime.Step();
  EXPECT_EQ(Board().GetSlot(2, 2), before);
}

// The build steps are public; called before any field exists they have nothing to
// work on.
TEST_F(BoardAudit, BuildStepsWithoutAFieldDoNothing) {
  LevelProfile::main = profile;
  ASSERT_EQ(Board().field, nullptr);
  EXPECT_NO_THROW(Board().GenerateSlots());
  EXPECT_NO_THROW(Board().GenerateJelly());
  EXPECT_NO_THROW(Board().GenerateBlocks());
  EXPECT_NO_THROW(Board().GenerateWalls());
  EXPECT_NO_THROW(Board().GenerateChips());
  EXPECT_NO_THROW(Board().GeneratePowerups());
  EXPECT_EQ(Board().GetSlot(0, 0), nullptr);
  EXPECT_EQ(runtime.scene.Find("Slot_0x0"), nullptr);
}

} // namespace
} // namespace chipfall::testing
