#include "game/board/block.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/board/slot_gravity.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

namespace {

int32_t EventCount() {
  const SessionState* session = SessionState::main.Get();
  return session ? session->eventCount : 0;
}

} // namespace

const engine::OperationTable* Block::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<Block>().On(messages::kBlockCrush, &Block::BlockCrush);
  return &table;
}

void Block::Initialize() {
  if (Slot* s = slot.Get())
    s->gravity = false;
  // The cells around stop falling into this one, and the runs above the cells below it
  // end here now.
  SlotGravity::WakeAll(World().scene);
  sr = Object().GetComponent<engine::SpriteRenderer>();
  eventCountBorn = EventCount();
  ShowLevel();
}

void Block::ShowLevel() {
  // A sprite list shorter than the level is a fault of the template (at() throws).
  const engine::SpritePtr& sprite = sprites.at(static_cast<size_t>(level - 1));
  if (engine::SpriteRenderer* renderer = sr.Get())
    renderer->sprite = sprite;
}

void Block::BlockCrush() {
  // A blocker already on its way out takes no more hits.
  if (Object().IsDestroyRequested() || level <= 0)
    return;
  if (eventCountBorn == EventCount())
    return;
  eventCountBorn = EventCount();
  if (ContentAssistant* content = ContentAssistant::main.Get())
    content->GetItem("BlockCrush", Object().Position());
  level -= 1;
  Slot* s = slot.Get();
  if (level != 0) {
    if (auto* animation = Object().GetComponent<engine::Animation>())
      animation->Play("BlockCrush");
    ShowLevel();
    return;
  }
  if (s)
    s->gravity = true;
  if (SessionState* session = SessionState::main.Get())
    session->Report(PlayEventKind::BlockerTaken);
  SlotGravity::Reshading(World().scene);
  World().scene.Destroy(&Object());
}

} // namespace chipfall
