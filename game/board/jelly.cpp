#include "game/board/jelly.hpp"

#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/level/messages.hpp"

namespace chipfall {

const engine::OperationTable* Jelly::Operations() const {
  static const engine::OperationTable table =
      engine::Operations<Jelly>().On(messages::kJellyCrush, &Jelly::JellyCrush);
  return &table;
}

void Jelly::OnStart() {
  sr = Object().GetComponent<engine::SpriteRenderer>();
  ShowLevel();
}

void Jelly::ShowLevel() {
  // A sprite list shorter than the level is a fault of the template (at() throws).
  const engine::SpritePtr& sprite = sprites.at(static_cast<size_t>(level - 1));
  if (engine::SpriteRenderer* renderer = sr.Get())
    renderer->sprite = sprite;
}

void Jelly::JellyCrush() {
  // The last layer went earlier in this frame; its object only lasts to the frame's end.
  if (Object().IsDestroyRequested())
    return;
  if (ContentAssistant* content = ContentAssistant::main.Get())
    content->GetItem("JellyCrush", Object().Position());
  if (level <= 1) {
    World().scene.Destroy(&Object());
    return;
  }
  level -= 1;
  if (!sr)
    sr = Object().GetComponent<engine::SpriteRenderer>();
  ShowLevel();
}

} // namespace chipfall
