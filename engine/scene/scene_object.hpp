#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A node of the scene: a name, a parent and ordered children, a transform and
// components. Objects belong to their scene; hold them across frames by Ref, never by
// raw pointer.
class SceneObject {
public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  HandleId Id() const { return id_; }
  Scene& GetScene() const { return *scene_; }
  bool IsTemplate() const { return template_; }
  bool IsDestroyRequested() const;

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  SceneObject* FindChild(std::string_view name) const; // direct child by name
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Transform: local values relative to the parent; world values through the parents.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; } // degrees about z
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Components.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  Component* Attach(std::unique_ptr<Component> component);
  const std::vector<Component*>& Components() const { return components_; }
  template <class T> T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c))
        return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c))
        out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy())
      return nullptr;
    if (T* t = GetComponent<T>())
      return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  // Runs the operation of that name on every component of this object that has one.
  // Returns how many components ran it.
  int SendMessage(std::string_view operation, const MessageArg& arg = {});

private:
  friend class Scene;
  friend class Component;
  SceneObject() = default;

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
      return;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c))
        out.push_back(t);
    for (SceneObject* child : children_)
      child->CollectInChildren(out, includeInactive);
  }

  Scene* scene_ = nullptr;
  HandleId id_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  Vec3 localScale_ = Vec3::One();
  bool activeSelf_ = true;
  bool template_ = false;
  bool destroyRequested_ = false;
  uint64_t serial_ = 0; // creation order
};

} // namespace engine
