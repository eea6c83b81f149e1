#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/component_list.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scheduler.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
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
  // Every active object of that name, in creation order.
  std::vector<SceneObject*> FindAll(std::string_view name) const;
  // Every live component of type T, in creation order (only those on active objects
  // unless asked). T may be a base class: its derived types are found too.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<Component*> found;
    CollectOfType(typeid(T), &IsA<T>, includeInactive, false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
      out.push_back(static_cast<T*>(c));
    return out;
  }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    std::vector<Component*> found;
    CollectOfType(typeid(T), &IsA<T>, includeInactive, true, found);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }

  // Calls `watcher` with every live component of type T (derived types included) that
  // joins the scene from now on, added to a live object or copied from a template, at
  // once, before its creation steps. Gives the number that StopWatching takes.
  template <class T> uint64_t WatchCreations(std::function<void(T&)> watcher) {
    watchers_.push_back(
        {nextWatcher_, &IsA<T>, [w = std::move(watcher)](Component& c) { w(static_cast<T&>(c)); }});
    return nextWatcher_++;
  }
  void StopWatching(uint64_t watcher);

  // Inline: every Ref::Get comes through here.
  SceneObject* ResolveObject(HandleId id) const { return objects_.Get(id); }
  Component* ResolveComponent(HandleId id) const { return componentPool_.Get(id); }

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
    Item* Get(HandleId id) const {
      if (!id || id.slot >= slots.size())
        return nullptr;
      const Slot<Item>& s = slots[id.slot];
      return s.generation == id.generation ? s.item.get() : nullptr;
    }
    void Remove(HandleId id);
  };

  using IsAFn = bool (*)(const Component&);
  template <class T> static bool IsA(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }

  // The live components of one dynamic type, in creation order.
  struct TypeList {
    ComponentList<Component, &Component::atType_> items;
    Component::FrameSteps steps;
  };
  // The stored types that are a given queried type. A stored type is asked (one
  // dynamic_cast) the first time it has a live component when the query runs.
  struct TypeQuery {
    std::vector<uint32_t> matching;
    std::vector<uint32_t> undecided;
    size_t seen = 0;
  };

  struct CreationWatcher {
    uint64_t id;
    IsAFn isA;
    std::function<void(Component&)> call;
  };

  SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate);
  SceneObject* CloneTree(const SceneObject& original, SceneObject* parent);
  void Register(SceneObject& object, std::unique_ptr<Component> component);
  void List(Component& c);
  void Unlist(Component& c);
  void CompactLists();
  const std::vector<uint32_t>& TypesMatching(std::type_index query, IsAFn isA) const;
  void CollectOfType(std::type_index query, IsAFn isA, bool includeInactive, bool firstOnly,
                     std::vector<Component*>& out) const;
  void Activate(Component& c);
  void Deactivate(Component& c);
  void PropagateActivity(SceneObject& object, bool active);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void IndexName(SceneObject& object);
  void UnindexName(SceneObject& object);
  void Guarded(const char* step, Component& c, void (Component::*fn)());
  // Runs one every-frame step of the listed live, started components, under one guard:
  // an exception ends that component's step only, and the walk goes on after it.
  template <class Walk> void RunStep(const char* step, const Walk& list, void (Component::*fn)());
  void LogFailure(const char* step, const Component& c, const std::exception& e);

  const Time& time_;
  Log& log_;
  Scheduler scheduler_;
  Pool<SceneObject> objects_;
  Pool<Component> componentPool_;
  // Live components (templates' are never listed): those that may have an update or a
  // late-update step, and all of them by dynamic type.
  ComponentList<Component, &Component::atUpdate_> updates_;
  ComponentList<Component, &Component::atLateUpdate_> lateUpdates_;
  std::vector<TypeList> types_;
  std::unordered_map<std::type_index, uint32_t> typeIds_;
  mutable std::unordered_map<std::type_index, TypeQuery> queries_;
  uint64_t nextComponentSerial_ = 1;
  std::vector<HandleId> pendingStart_;
  std::vector<HandleId> pendingDestroyObjects_;
  std::vector<HandleId> pendingDestroyComponents_;
  std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
  std::vector<CreationWatcher> watchers_;
  uint64_t nextWatcher_ = 1;
  uint64_t nextSerial_ = 1;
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
