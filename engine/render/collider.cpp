/*
 * Finds the objects under a world point. Each shape tests the point in its own local space,
 * Collect gathers the hits and sorts them topmost first, and the two queries return the front hit
 * or the list without repeats. Ranks are worked out anew on each query.
 */
#include "engine/render/collider.hpp"

#include "engine/render/renderer.hpp"
#include "engine/runtime.hpp"

#include <algorithm>
#include <climits>

namespace engine {

Vec2 Collider2D::ToLocal(Vec2 world) const {
  // The object's own z puts the point in its plane. The offset comes off after the inverse
  // transform, so it is in local units and turns with the object.
  return Object().InverseTransformPoint({world.x, world.y, Object().Position().z}).XY() - offset;
}

namespace {
// A shape scaled to nothing contains no point (the inverse transform would map every
// point onto its centre).
bool Collapsed(const SceneObject& o) {
  const Vec3 s = o.LossyScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}
} // namespace

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  if (Collapsed(Object()))
    return false;
  const Vec2 p = ToLocal(world);
  return p.x * p.x + p.y * p.y <= radius * radius;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  if (Collapsed(Object()))
    return false;
  const Vec2 p = ToLocal(world);
  return std::fabs(p.x) <= 0.5f * size.x && std::fabs(p.y) <= 0.5f * size.y;
}

namespace {

struct Hit {
  SceneObject* object;
  int layer;
  int order;
  size_t serial; // position in creation order
};

std::vector<Hit> Collect(Vec2 world) {
  std::vector<Hit> hits;
  const auto colliders = TheScene().FindObjectsOfType<Collider2D>();
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    if (!c->IsActiveAndEnabled() || !c->OverlapPoint(world))
      continue;
    SceneObject* o = &c->Object();
    // These stay lowest for an object whose renderer is missing or disabled.
    int layer = INT_MIN;
    int order = INT_MIN;
    if (const auto* r = o->GetComponent<Renderer>(); r && r->Enabled()) {
      layer = r->sortingLayer;
      order = r->sortingOrder;
    }
    hits.push_back({o, layer, order, i});
  }
  // Serials differ between hits, so ties cannot occur and an unstable sort is enough.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.layer != b.layer)
      return a.layer > b.layer;
    if (a.order != b.order)
      return a.order > b.order;
    return a.serial > b.serial;
  });
  return hits;
}

} // namespace

SceneObject* Physics2D::OverlapPoint(Vec2 world) {
  const auto hits = Collect(world);
  return hits.empty() ? nullptr : hits.front().object;
}

std::vector<SceneObject*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<SceneObject*> out;
  // Two colliders on one object give two hits; the first keeps its place.
  for (const Hit& h : Collect(world))
    if (std::find(out.begin(), out.end(), h.object) == out.end())
      out.push_back(h.object);
  return out;
}

} // namespace engine
