#pragma once

#include "engine/scene/routine.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Time;

// Runs the routines of a scene. Each routine belongs to a component (its owner); the
// scene stops a component's routines when the component or its object is destroyed or
// its object is deactivated. A routine started by awaiting it (a child) is stopped
// with the routine that awaits it, and hands its exception up to it.
class Scheduler {
public:
  using ErrorSink = std::function<void(const std::string&)>;

  Scheduler(const Time& time, ErrorSink onError) : time_(time), onError_(std::move(onError)) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. The reference reads as not running
  // when the routine ended before its first wait.
  RoutineRef Start(HandleId owner, Routine routine);
  // Stops the routine and the child it awaits, and that child's child, and so on.
  void Stop(const RoutineRef& ref);
  void StopOwnedBy(HandleId owner);
  void StopAll();
  bool IsRunning(HandleId id) const;

  // The frame's routine phase: resumes every routine whose wait is over.
  void ResumeDue();

  size_t RunningCount() const { return runningCount_; }

  // Used by the awaitables.
  enum class Wait { None, Frame, Scaled, Unscaled, Routine };
  void SetWait(uint32_t slot, Wait wait, double seconds, HandleId other = {});
  // Starts a child of the routine in that slot, on the same owner.
  RoutineRef StartChild(uint32_t parentSlot, Routine child);

private:
  struct State {
    Routine::Handle handle;
    HandleId owner;
    uint32_t generation = 0;
    uint64_t serial = 0; // start order
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
    Wait wait = Wait::None;
    double until = 0.0;
    long frameSet = 0;
    HandleId waitingOn;
    HandleId parent;               // the routine that awaits this one as its child
    HandleId child;                // the child this one awaits
    std::vector<HandleId> waiters; // routines that wait for this one to end
  };

  static uint64_t OwnerKey(HandleId owner) { return uint64_t{owner.slot} << 32 | owner.generation; }
  RoutineRef Launch(HandleId owner, Routine routine, HandleId parent);
  void Stop(HandleId id);
  void Resume(uint32_t slot);
  void Finish(uint32_t slot);
  void Release(uint32_t slot);
  void ReportError(const std::exception_ptr& error);
  bool Due(const State& s) const;

  const Time& time_;
  ErrorSink onError_;
  std::vector<State> states_{1}; // slot 0 stays unused so that a zero id means none
  std::vector<uint32_t> free_;
  // Released slots still listed in order_; reusable once order_ has dropped them, or a
  // reused slot would be listed twice (and counted and visited twice).
  std::vector<uint32_t> released_;
  std::vector<uint32_t> order_; // live slots in start order
  bool orderDirty_ = false;
  std::unordered_map<uint64_t, std::vector<uint32_t>> byOwner_; // live slots, in start order
  uint64_t nextSerial_ = 1;
  size_t runningCount_ = 0;
};

} // namespace engine
