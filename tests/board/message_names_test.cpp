#include "board_fixture.hpp"

#include "game/board/block.hpp"
#include "game/board/chip.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/jelly.hpp"
#include "game/board/slot.hpp"
#include "game/chips/effects/chip_animation_event.hpp"
#include "game/level/messages.hpp"

#include <set>
#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using MessageNames = BoardTest;

// Every message name, sent to a live object of each kind that answers one: an object
// answers exactly the names its parts registered, each by one part. A registration under
// a misspelt or wrong name shows as a 0 where a 1 belongs, or the other way round.
TEST_F(MessageNames, EachReceiverAnswersTheNamesItRegisteredAndNoOther) {
  profile->SetJelly(2, 9 - 1 - 3, 3); // board (2, 3)
  profile->SetBlock(4, 9 - 1 - 4, 3); // board (4, 4)
  Build();
  engine::SceneObject* events = runtime.scene.CreateObject("Events");
  events->AddComponent<ChipAnimationEvent>();
  ASSERT_NE(Board().GetJelly(2, 3), nullptr);
  ASSERT_NE(Board().GetBlock(4, 4), nullptr);
  ASSERT_NE(Board().GetSlot(0, 0)->GetChip(), nullptr);

  struct Receiver {
    const char* what;
    engine::SceneObject* object;
    std::set<std::string> answers;
  };
  const std::vector<Receiver> receivers = {
      {"jelly", &Board().GetJelly(2, 3)->Object(), {messages::kJellyCrush}},
      {"blocker", &Board().GetBlock(4, 4)->Object(), {messages::kBlockCrush}},
      {"cell", &Board().GetSlot(1, 1)->Object(), {messages::kGravityReaction}},
      {"chip", &Board().GetSlot(0, 0)->GetChip()->Object(), {messages::kDestroyChipFunction}},
      {"mix effect",
       ContentAssistant::main->GetItem("SimpleSimpleMixEffect"),
       {messages::kDestroyChipFunction}},
      {"animation events", events, {messages::kPlayAnimation}},
  };
  const char* const names[] = {messages::kBlockCrush, messages::kJellyCrush, messages::kDestroyChipFunction,
                               messages::kGravityReaction, messages::kPlayAnimation};
  for (const Receiver& r : receivers)
    for (const char* name : names) {
      SCOPED_TRACE(std::string(r.what) + " sent " + name);
      EXPECT_EQ(r.object->SendMessage(name), r.answers.count(name) ? 1 : 0);
    }
}

} // namespace
} // namespace chipfall::testing
