#pragma once

#include "engine/core/runtime_context.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

RuntimeContext& CurrentContext();
bool HasCurrentContext();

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

} // namespace engine
