#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Typed storage that belongs to one runtime: state that would otherwise be a static
// of the process (a registry filled at run time, a count of markers, the current
// level) lives here, so that two runtimes never share it.
class RuntimeContext {
public:
  RuntimeContext() = default;
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  // The value kept under key, made with T{} on first use.
  template <class T> T& Get(size_t key) {
    if (key < values_.size() && values_[key])
      return *static_cast<T*>(values_[key]);
    return *static_cast<T*>(Make(key, new T{}, [](void* p) { delete static_cast<T*>(p); }));
  }

  // Drops every value; later reads start again from T{}.
  void Clear() {
    values_.clear();
    owners_.clear();
  }

  // The context of the runtime current on this thread (set by the runtime), or none.
  static RuntimeContext* Current() { return current_; }
  static void SetCurrent(RuntimeContext* context) { current_ = context; }

  // A key for one RuntimeLocal; keys are never reused within the process.
  static size_t NewKey() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

private:
  void* Make(size_t key, void* value, void (*destroy)(void*)) {
    if (key >= values_.size()) {
      values_.resize(key + 1, nullptr);
      owners_.resize(key + 1);
    }
    owners_[key] = std::shared_ptr<void>(value, destroy);
    values_[key] = value;
    return value;
  }

  // Read on every access: plain pointers, owned by owners_.
  std::vector<void*> values_;
  std::vector<std::shared_ptr<void>> owners_;

  static inline thread_local RuntimeContext* current_ = nullptr;
};

} // namespace engine
