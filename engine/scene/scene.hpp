#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scheduler.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;
class Runtime;
struct Time;

// Owns every scene object and component, live ones and templates. Destruction is
// requested at any time and carried out at the end of the frame (FlushDestroyed);
// iterating the scene while objects are created or destroyed is safe.
class Scene {
public:
  Scene(const Time& time, Log& log);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that handles resolve against: the current runtime's on this thread.
  static Scene* Current() { return current_; }
  static void SetCurrent(Scene* scene) { current_ = scene; }

  // The runtime this scene belongs to (set by that runtime).
  Runtime& World() const { return *runtime_; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template is kept out of the live scene: no lifecycle steps, no queries.
  // Objects created under a template belong to the template.
  SceneObject* CreateTemplate(std::string name);
  // A deep copy (object, children, components) placed in the live scene under parent.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // The first active object of that name, in creation order.
  SceneObject* Find(std::string_view name) const;
  // Every live component of type T, in creation order (only those on active objects
  // unless asked).
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->object_->template_ && (includeInactive || c->object_->ActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c))
          out.push_back(t);
    return out;
  }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->object_->template_ && (includeInactive || c->object_->ActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c))
          return t;
    return nullptr;
  }

  SceneObject* ResolveObject(HandleId id) const;
  Component* ResolveComponent(HandleId id) const;

  Scheduler& Routines() { return scheduler_; }

  // Frame phases, called by the runtime in this order.
  void RunStarts();
  void RunUpdates();
  void RunRoutines() { scheduler_.ResumeDue(); }
  void RunLateUpdates();
  void FlushDestroyed();

  // Destroys everything at once (teardown); no lifecycle steps run.
  void Clear();

  size_t LiveObjectCount() const;
  size_t ComponentCount() const;

private:
  friend class SceneObject;
  friend class Component;

  template <class Item> struct Slot {
    std::unique_ptr<Item> item;
    uint32_t generation = 0;
  };
  template <class Item> struct Pool {
    std::vector<Slot<Item>> slots{1}; // slot 0 unused: a zero id means none
    std::vector<uint32_t> free;
    HandleId Add(std::unique_ptr<Item> item);
    Item* Get(HandleId id) const;
    void Remove(HandleId id);
  };

  SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate);
  SceneObject* CloneTree(const SceneObject& original, SceneObject* parent);
  void Register(SceneObject& object, std::unique_ptr<Component> component);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void PropagateActivity(SceneObject& object, bool active);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void IndexName(SceneObject& object);
  void UnindexName(SceneObject& object);
  void Guarded(const char* step, Component& c, void (Component::*fn)());

  const Time& time_;
  Log& log_;
  Scheduler scheduler_;
  Pool<SceneObject> objects_;
  Pool<Component> componentPool_;
  std::vector<Component*> components_; // creation order; null where destroyed this frame
  std::vector<HandleId> pendingStart_;
  std::vector<HandleId> pendingDestroyObjects_;
  std::vector<HandleId> pendingDestroyComponents_;
  std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
  uint64_t nextSerial_ = 1;
  bool compactComponents_ = false;
  friend class Runtime;
  Runtime* runtime_ = nullptr;

  static inline thread_local Scene* current_ = nullptr;
};

// A generation-checked reference to an object or component: reads as none once its
// target has been destroyed (at the end of the frame of its destruction).
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->Id() : HandleId{}) {}

  T* Get() const {
    if (!id_)
      return nullptr;
    Scene* scene = Scene::Current();
    if (!scene)
      return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, T>)
      return scene->ResolveObject(id_);
    else
      return static_cast<T*>(scene->ResolveComponent(id_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
  HandleId id_;
};

} // namespace engine
