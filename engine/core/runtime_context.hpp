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
    if (key >= values_.size())
      values_.resize(key + 1);
    Entry& e = values_[key];
    if (!e.value)
      e.value = std::shared_ptr<void>(new T{}, [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(e.value.get());
  }

  // Drops every value; later reads start again from T{}.
  void Clear() { values_.clear(); }

  // A key for one RuntimeLocal; keys are never reused within the process.
  static size_t NewKey() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

private:
  struct Entry {
    std::shared_ptr<void> value;
  };
  std::vector<Entry> values_;
};

} // namespace engine
