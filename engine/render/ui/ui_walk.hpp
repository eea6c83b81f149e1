#pragma once

#include "engine/render/ui/rect_transform.hpp"

#include <functional>

namespace engine {

class Scene;
class SceneObject;

// One active object of a UI tree, with its layout and the product of the CanvasGroup
// settings above it (itself included).
struct UiNode {
  SceneObject* object = nullptr;
  UiLayout layout;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Visits every active object under the root canvases of the scene, in drawing order:
// canvases by sortingOrder (then creation order), each tree depth-first with parents
// before children and children in sibling order. Later nodes draw on top.
void WalkUi(const Scene& scene, int screenWidth, int screenHeight,
            const std::function<void(const UiNode&)>& visit);

} // namespace engine
