#pragma once

#include "engine/scene/handle.hpp"
#include "engine/scene/message.hpp"
#include "engine/scene/routine.hpp"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class Scene;
class Runtime;

// Behaviour attached to a scene object. The scene calls, in this order:
// OnCreate (when added, or when the object first becomes active), OnEnable / OnDisable
// (whenever it or its object becomes active or inactive), OnStart (once, before its
// first OnUpdate), OnUpdate (every frame while enabled and active), OnLateUpdate (after
// all updates and routines) and OnDestroyed (at the end of the frame of its destruction).
//
// Components are copied when a template is instantiated (Clone). A copy keeps plain
// fields; references to other objects should be looked up again in OnCreate.
class Component {
public:
  Component() = default;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  HandleId Id() const { return id_; }
  // The runtime of this component's scene: its clock, random source, log, input...
  Runtime& World() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // Starts a routine owned by this component; see Routine.
  RoutineRef StartRoutine(Routine routine);
  void StopRoutine(const RoutineRef& ref);
  void StopAllRoutines();

  virtual std::unique_ptr<Component> Clone() const = 0;
  // The messages this type answers; none by default.
  virtual const OperationTable* Operations() const { return nullptr; }

protected:
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroyed() {}

  // Which every-frame steps a type has: the scene visits a component only for those.
  struct FrameSteps {
    bool update = true;
    bool lateUpdate = true;
  };

private:
  friend class Scene;
  friend class SceneObject;

  // Asked once per type; ComponentOf knows, any other type may have both.
  virtual FrameSteps StepsOfType() const { return {}; }

  SceneObject* object_ = nullptr;
  HandleId id_;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false; // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;

  // The scene's lists of live components (see Scene): creation order, the type list
  // and the positions in the lists (UINT32_MAX where not listed).
  uint64_t serial_ = 0;
  uint32_t type_ = 0;
  uint32_t atType_ = UINT32_MAX;
  uint32_t atUpdate_ = UINT32_MAX;
  uint32_t atLateUpdate_ = UINT32_MAX;
};

// Base for concrete components: gives Clone from the copy constructor, and tells the
// scene which every-frame steps Derived overrides.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

private:
  Component::FrameSteps StepsOfType() const override {
    // A class derived from Derived may override what Derived does not.
    if (typeid(*this) != typeid(Derived))
      return {};
    // &Derived::OnUpdate names Component's own member only when no class up to Derived
    // overrides it. An override that is not public cannot be named here at all: the
    // expression is then ill-formed and counts as an override too.
    constexpr bool keepsUpdate = requires {
      requires std::is_same_v<decltype(&Derived::OnUpdate), void (Component::*)()>;
    };
    constexpr bool keepsLateUpdate = requires {
      requires std::is_same_v<decltype(&Derived::OnLateUpdate), void (Component::*)()>;
    };
    return {!keepsUpdate, !keepsLateUpdate};
  }
};

} // namespace engine
