/*
 * Cuts the link between two neighbouring cells from both sides, or destroys the wall's whole
 * object when either cell is missing.
 */
#include "game/board/wall.hpp"

#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/board/slot.hpp"

namespace chipfall {

void Wall::Initialize() {
  FieldAssistant* fa = FieldAssistant::main.Get();
  const Field* field = fa ? fa->field.get() : nullptr;
  // With x = 4 and y = 3, the other cell is (4, 4) when h is set and (5, 3) otherwise.
  const int ox = h ? x : x + 1;
  const int oy = h ? y + 1 : y;
  Slot* own = field && field->GetSlot(x, y) ? fa->GetSlot(x, y) : nullptr;
  Slot* other = field && field->GetSlot(ox, oy) ? fa->GetSlot(ox, oy) : nullptr;
  if (!own || !other) {
    // A wall that faces no cell has nothing to separate.
    World().scene.Destroy(&Object());
    return;
  }
  if (h) {
    other->SetWall(Side::Bottom);
    own->SetWall(Side::Top);
  } else {
    other->SetWall(Side::Left);
    own->SetWall(Side::Right);
  }
}

} // namespace chipfall
