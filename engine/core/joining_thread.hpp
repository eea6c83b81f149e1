#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

// A thread that asks its body to stop and joins it when it goes away, as std::jthread
// does: the C++ runtime of Android's NDK (libc++ 14) has neither std::jthread nor
// std::stop_token. A body that takes a `const std::atomic<bool>&` is handed the flag
// that turns true when the owner wants it to end early.
class JoiningThread {
public:
  JoiningThread() = default;
  template <class Body>
    requires(!std::is_same_v<std::decay_t<Body>, JoiningThread>)
  explicit JoiningThread(Body&& body) : stop_(std::make_unique<std::atomic<bool>>(false)) {
    if constexpr (std::is_invocable_v<Body, const std::atomic<bool>&>)
      thread_ = std::thread(std::forward<Body>(body), std::cref(*stop_));
    else
      thread_ = std::thread(std::forward<Body>(body));
  }
  JoiningThread(JoiningThread&&) noexcept = default;
  JoiningThread& operator=(JoiningThread&& other) noexcept {
    if (this != &other) {
      StopAndJoin();
      thread_ = std::move(other.thread_);
      stop_ = std::move(other.stop_);
    }
    return *this;
  }
  ~JoiningThread() { StopAndJoin(); }

  bool joinable() const { return thread_.joinable(); }
  void join() { thread_.join(); }
  void request_stop() {
    if (stop_)
      *stop_ = true;
  }

private:
  void StopAndJoin() {
    request_stop();
    if (thread_.joinable())
      thread_.join();
  }

  // On the heap, so that the thread's reference to it survives a move of this object.
  std::unique_ptr<std::atomic<bool>> stop_;
  std::thread thread_;
};

} // namespace engine
