/*
 * Keeps a scene object's place in the hierarchy, converts between local and world transform
 * values, and passes messages to its components. Only local values are stored: world ones are
 * worked out through the parents on each call, so moving a parent moves its descendants with no
 * update pass. Name changes go to the scene's name index, and live objects report changes of
 * effective activity to the scene.
 */
#include "engine/scene/scene_object.hpp"

#include "engine/scene/scene.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
  // Most objects are not turned: spare them the sine and cosine (which would give the
  // same point).
  if (degrees == 0.0f)
    return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis scaled to zero has no inverse; it gives 0 rather than an infinity or NaN.
Vec3 Unscale(Vec3 a, Vec3 b) {
  auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
} // namespace

void SceneObject::SetName(std::string name) {
  // The index is keyed by name, so the object leaves it while it still has the old one.
  scene_->UnindexName(*this);
  name_ = std::move(name);
  scene_->IndexName(*this);
}

bool SceneObject::IsDestroyRequested() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->destroyRequested_)
      return true;
  return false;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    return nullptr;
  return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_)
    if (child->name_ == name)
      return child;
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  if (!parent_)
    return 0;
  const auto& list = parent_->children_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_)
    return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the erase, so the index counts places without this object: moving A to 2 in A B
  // C leaves B C, then gives B C A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  if (parent_)
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_)
    return;
  // A cycle would leave the walks up the parents, such as ActiveInHierarchy, without an end.
  for (SceneObject* p = parent; p; p = p->parent_)
    assert(p != this && "an object cannot become its own descendant");
  assert((!parent || parent->template_ == template_) && "templates and live objects do not mix");
  // Read before the parent changes, as all four are computed through the old one.
  const bool wasActive = ActiveInHierarchy();
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  }
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  // The setters convert through the new parent, so it must already be in place. A world scale of 2
  // under a parent scaled by 4 becomes a local 0.5.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale_ = parent_ ? Unscale(worldScale, parent_->LossyScale()) : worldScale;
  }
  const bool nowActive = ActiveInHierarchy();
  if (!template_ && wasActive != nowActive)
    scene_->PropagateActivity(*this, nowActive);
}

Vec3 SceneObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under 20 reads as 370.
float SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 SceneObject::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// Scale, then turn, then move: with scale 2, rotation 90 and position (5, 0, 0), the point (1, 0,
// 0) goes to (2, 0, 0), (0, 2, 0) and (5, 2, 0), then up through the parents.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const Vec3 p = RotateZ(Scale(local, localScale_), localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Unscale(RotateZ(p - localPosition_, -localRotation_), localScale_);
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_)
      return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  // Under an inactive parent both readings are false: the flag is stored, but nothing is
  // propagated.
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  const bool nowActive = ActiveInHierarchy();
  if (!template_ && wasActive != nowActive)
    scene_->PropagateActivity(*this, nowActive);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  scene_->Register(*this, std::move(component));
  return raw;
}

int SceneObject::SendMessage(std::string_view operation, const MessageArg& arg) {
  int count = 0;
  // A receiver may add or remove components: walk a copy of the list by handle.
  std::vector<HandleId> ids;
  ids.reserve(components_.size());
  for (Component* c : components_)
    ids.push_back(c->Id());
  // Components added by a receiver are not reached, and those already gone resolve to null and are
  // skipped.
  for (HandleId id : ids) {
    Component* c = scene_->ResolveComponent(id);
    if (!c)
      continue;
    if (const OperationTable* table = c->Operations())
      if (const auto* op = table->Find(operation)) {
        (*op)(*c, arg);
        ++count;
      }
  }
  return count;
}

} // namespace engine
