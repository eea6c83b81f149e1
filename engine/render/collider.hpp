#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace engine {

class SceneObject;

// A 2D pick shape on its object, in the object's local space (so it follows the
// object's position, rotation and scale).
class Collider2D : public Component {
public:
  Vec2 offset;
  virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  Vec2 ToLocal(Vec2 world) const;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 s) : size(s) {}
  Vec2 size{1.0f, 1.0f};
  bool OverlapPoint(Vec2 world) const override;
};

// Point queries against the live colliders of the current scene.
//
// When several colliders contain the point, the one drawn on top wins: colliders are
// ranked by the sorting layer and order of a renderer on their own object (an object
// without one ranks below every drawn object), and among equals the later created one
// wins (children are made after their parents, chips after their cells). So a press on a
// chip finds the chip, not the cell beneath it.
struct Physics2D {
  static SceneObject* OverlapPoint(Vec2 world);
  // Every object whose collider contains the point, topmost first, each object once.
  static std::vector<SceneObject*> OverlapPointAll(Vec2 world);
};

} // namespace engine
