#pragma once

#include "engine/core/coroutine.hpp"
#include "engine/scene/handle.hpp"

#include <exception>
#include <utility>

namespace engine {

class Scheduler;
class Component;

// A timed routine: a C++20 coroutine started on a component. Starting it runs it at
// once up to its first wait; it resumes after the every-frame steps of later frames.
// Write one as a function returning Routine that uses co_await on the waits below.
class Routine {
public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t slot = 0;
    std::exception_ptr error;
    // What ended the child this routine awaits; rethrown when the routine goes on.
    std::exception_ptr childError;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine starts it on the same component and waits until it has ended.
  // Stopping the awaiting routine stops the child too; an exception that ends the child
  // is rethrown in the awaiting routine.
  struct StartAndWait;
  StartAndWait operator co_await() &&;

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

private:
  void Reset() {
    if (handle_)
      handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A reference to a started routine; reads as not running once it has ended or stopped.
class RoutineRef {
public:
  RoutineRef() = default;
  RoutineRef(Scheduler* scheduler, HandleId id) : scheduler_(scheduler), id_(id) {}
  bool IsRunning() const;
  HandleId Id() const { return id_; }
  Scheduler* Owner() const { return scheduler_; }

  // Awaiting a reference waits until that routine has ended, however it ended: its
  // exception is its own, and stopping the waiter leaves it running.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

private:
  Scheduler* scheduler_ = nullptr;
  HandleId id_;
};

// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time (stands still while the time scale is 0).
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (runs on while the game is paused).
struct UnscaledSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct Routine::StartAndWait {
  Routine child;
  Routine::Handle awaiting;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const {
    if (std::exception_ptr error = std::exchange(awaiting.promise().childError, nullptr))
      std::rethrow_exception(error);
  }
};

inline Routine::StartAndWait Routine::operator co_await() && { return StartAndWait{std::move(*this), {}}; }

} // namespace engine
