/*
 * Walks the UI trees of a scene from their root canvases down. WalkUi picks and sorts the roots,
 * then Visit recurses, giving each child its parent's finished node, so layout and group state
 * build up without climbing back to the root.
 */
#include "engine/render/ui/ui_walk.hpp"

#include "engine/render/ui/canvas.hpp"
#include "engine/runtime.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>

namespace engine {

namespace {

void Visit(SceneObject& object, const UiNode& parent, const UiScreen& screen,
           const std::function<void(const UiNode&)>& visit) {
  UiNode node;
  node.object = &object;
  node.layout = ResolveUiLayout(object, parent.layout, screen);
  node.alpha = parent.alpha;
  node.interactable = parent.interactable;
  node.blocksRaycasts = parent.blocksRaycasts;
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    // The reset comes before the group's own settings: under a parent alpha of 0.5, a group alpha
    // of 0.5 gives 0.5 instead of 0.25.
    if (group->ignoreParentGroups) {
      node.alpha = 1.0f;
      node.interactable = node.blocksRaycasts = true;
    }
    node.alpha *= group->alpha;
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
  }
  visit(node);
  // An inactive child ends its branch, so its descendants are not visited.
  for (SceneObject* child : object.Children())
    if (child->ActiveSelf())
      Visit(*child, node, screen, visit);
}

// Nested canvases are reached through the outer one; taking them as roots too would visit them
// twice.
bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>())
      return true;
  return false;
}

} // namespace

void WalkUi(const Scene& scene, int screenWidth, int screenHeight,
            const std::function<void(const UiNode&)>& visit) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
    if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->Object()))
      roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const UiScreen screen{screenWidth, screenHeight, scene.World().input.SafeArea()};
  UiNode top;
  top.layout.rect = screen.Whole();
  for (Canvas* canvas : roots)
    Visit(canvas->Object(), top, screen, visit);
}

} // namespace engine
