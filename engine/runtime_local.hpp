#pragma once

#include "engine/core/runtime_context.hpp"
#include "engine/scene/scene.hpp"

#include <cassert>
#include <memory>

namespace engine {

// The context of the runtime current on this thread; one must be.
inline RuntimeContext& CurrentContext() {
  assert(RuntimeContext::Current() && "no engine::Runtime exists");
  return *RuntimeContext::Current();
}
inline bool HasCurrentContext() { return RuntimeContext::Current() != nullptr; }

// A value of which every runtime has its own copy, reached through the runtime that is
// current on the calling thread. Declared where a static would be (a static member of
// the class that owns the state) and read like a pointer: *count, registry->find(...).
template <class T> class RuntimeLocal {
public:
  RuntimeLocal() : key_(RuntimeContext::NewKey()) {}
  RuntimeLocal(const RuntimeLocal&) = delete;
  RuntimeLocal& operator=(const RuntimeLocal&) = delete;

  T& operator*() const { return CurrentContext().Get<T>(key_); }
  T* operator->() const { return &**this; }

private:
  size_t key_;
};

// The one component of a kind in a runtime (a singleton's `main`), kept per runtime: a
// generation-checked reference that reads as none once its target is gone.
template <class T> class SingletonRef {
public:
  SingletonRef() = default;
  SingletonRef(const SingletonRef&) = delete;
  SingletonRef& operator=(const SingletonRef&) = delete;

  SingletonRef& operator=(T* target) {
    *ref_ = Ref<T>(target);
    return *this;
  }
  SingletonRef& operator=(std::nullptr_t) {
    ref_->Reset();
    return *this;
  }

  T* Get() const { return HasCurrentContext() ? ref_->Get() : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Ref<T>() const { return *ref_; }
  void Reset() { ref_->Reset(); }
  friend bool operator==(const SingletonRef& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const SingletonRef& a, const T* b) { return a.Get() == b; }

private:
  RuntimeLocal<Ref<T>> ref_;
};

// A shared pointer of which every runtime has its own copy (the current level, say),
// used like the std::shared_ptr it stands for. Without a current runtime it reads as
// empty and resetting it does nothing: the value went with its runtime.
template <class T> class RuntimeShared {
public:
  RuntimeShared() = default;
  RuntimeShared(const RuntimeShared&) = delete;
  RuntimeShared& operator=(const RuntimeShared&) = delete;

  RuntimeShared& operator=(std::shared_ptr<T> value) {
    *ptr_ = std::move(value);
    return *this;
  }

  T* get() const { return HasCurrentContext() ? ptr_->get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator std::shared_ptr<T>() const { return HasCurrentContext() ? *ptr_ : nullptr; }
  void reset() {
    if (HasCurrentContext())
      ptr_->reset();
  }
  friend bool operator==(const RuntimeShared& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  RuntimeLocal<std::shared_ptr<T>> ptr_;
};

} // namespace engine
