/*
 * Places a node and puts a TargetRow on it, set up with a font size and a function that finds
 * icons by name.
 */
#include "content/ui/target_row.hpp"

#include "content/ui/widgets.hpp"
#include "game/ui/target_row.hpp"

namespace chipfall::content {

engine::SceneObject* BuildTargetRow(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 position, engine::Vec2 size, float fontSize) {
  engine::SceneObject* node = Node(parent, name, anchor, position, size);
  auto* row = node->AddComponent<TargetRow>();
  // Captures nothing, so it can outlive this call.
  row->icons = [](const std::string& icon) { return Art(icon); };
  row->fontSize = fontSize;
  return node;
}

} // namespace chipfall::content
