#include "engine/scene/scheduler.hpp"

#include "engine/core/time.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Float frame times summed in a double drift a little; a wait of 0.2 s at 60 fps
// must end after 12 frames, not 13.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Scheduler::~Scheduler() { StopAll(); }

RoutineRef Scheduler::Start(HandleId owner, Routine routine) { return Launch(owner, std::move(routine), {}); }

RoutineRef Scheduler::StartChild(uint32_t parentSlot, Routine child) {
  const State& p = states_[parentSlot];
  return Launch(p.owner, std::move(child), {parentSlot, p.generation});
}

RoutineRef Scheduler::Launch(HandleId owner, Routine routine, HandleId parent) {
  Routine::Handle h = routine.Release();
  if (!h)
    return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(states_.size());
    states_.emplace_back();
  }
  State& s = states_[slot];
  s.handle = h;
  s.owner = owner;
  s.generation = s.generation + 1;
  s.serial = nextSerial_++;
  s.alive = true;
  s.running = false;
  s.stopRequested = false;
  s.wait = Wait::None;
  s.waitingOn = {};
  s.parent = parent;
  s.child = {};
  h.promise().scheduler = this;
  h.promise().slot = slot;
  order_.push_back(slot);
  byOwner_[OwnerKey(owner)].push_back(slot);
  ++runningCount_;
  const HandleId id{slot, s.generation};
  if (parent)
    states_[parent.slot].child = id; // before it runs: it may end or throw at once
  Resume(slot);
  return RoutineRef(this, id);
}

bool Scheduler::IsRunning(HandleId id) const {
  if (!id || id.slot >= states_.size())
    return false;
  const State& s = states_[id.slot];
  return s.alive && s.generation == id.generation;
}

void Scheduler::Stop(const RoutineRef& ref) { Stop(ref.Id()); }

void Scheduler::Stop(HandleId id) {
  if (!IsRunning(id))
    return;
  State& s = states_[id.slot];
  if (s.running)
    s.stopRequested = true; // it is on the stack: destroy its frame once it suspends
  else
    Release(id.slot);
}

void Scheduler::StopOwnedBy(HandleId owner) {
  const auto it = byOwner_.find(OwnerKey(owner));
  if (it == byOwner_.end())
    return;
  // Stopping changes the list (and may end children listed later).
  std::vector<HandleId> ids;
  ids.reserve(it->second.size());
  for (uint32_t slot : it->second)
    ids.push_back({slot, states_[slot].generation});
  for (HandleId id : ids)
    Stop(id);
}

void Scheduler::StopAll() {
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    State& s = states_[slot];
    if (s.alive)
      Stop(HandleId{slot, s.generation});
  }
}

void Scheduler::SetWait(uint32_t slot, Wait wait, double seconds, HandleId other) {
  State& s = states_[slot];
  s.wait = wait;
  s.frameSet = time_.frameCount;
  s.waitingOn = other;
  if (wait == Wait::Routine && IsRunning(other))
    states_[other.slot].waiters.push_back({slot, s.generation});
  if (wait == Wait::Scaled)
    s.until = time_.time + seconds - kTimeEpsilon;
  else if (wait == Wait::Unscaled)
    s.until = time_.unscaledTime + seconds - kTimeEpsilon;
}

bool Scheduler::Due(const State& s) const {
  switch (s.wait) {
  case Wait::None:
    return false;
  case Wait::Frame:
    return time_.frameCount > s.frameSet;
  case Wait::Scaled:
    return time_.frameCount > s.frameSet && time_.time >= s.until;
  case Wait::Unscaled:
    return time_.frameCount > s.frameSet && time_.unscaledTime >= s.until;
  case Wait::Routine:
    return !IsRunning(s.waitingOn);
  }
  return false;
}

void Scheduler::ResumeDue() {
  // Routines started during this phase already ran to their first wait.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = order_[i];
    const State& s = states_[slot];
    if (s.alive && !s.running && Due(s))
      Resume(slot);
  }
  if (orderDirty_) {
    std::erase_if(order_, [this](uint32_t slot) { return !states_[slot].alive; });
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
    orderDirty_ = false;
  }
}

void Scheduler::Resume(uint32_t slot) {
  State& s = states_[slot];
  s.wait = Wait::None;
  s.running = true;
  Routine::Handle h = s.handle;
  h.resume();
  State& after = states_[slot]; // states_ may have grown while the routine ran
  after.running = false;
  if (h.done())
    Finish(slot);
  else if (after.stopRequested)
    Release(slot);
}

void Scheduler::Finish(uint32_t slot) {
  State& s = states_[slot];
  const HandleId id{slot, s.generation};
  if (std::exception_ptr error = s.handle.promise().error) {
    // An awaiting parent rethrows it; the top of the chain logs it, once.
    if (IsRunning(s.parent) && states_[s.parent.slot].child == id)
      states_[s.parent.slot].handle.promise().childError = error;
    else
      ReportError(error);
  }
  std::vector<HandleId> waiters = std::move(s.waiters);
  Release(slot);
  // Whoever waits on this routine goes on in the same frame, as if it had called it,
  // in start order.
  std::sort(waiters.begin(), waiters.end(),
            [this](HandleId a, HandleId b) { return states_[a.slot].serial < states_[b.slot].serial; });
  for (HandleId w : waiters) {
    if (!IsRunning(w))
      continue;
    const State& ws = states_[w.slot];
    if (!ws.running && ws.wait == Wait::Routine && ws.waitingOn == id)
      Resume(w.slot);
  }
}

void Scheduler::ReportError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    onError_(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    onError_("Routine ended by an unknown error");
  }
}

void Scheduler::Release(uint32_t slot) {
  State& s = states_[slot];
  assert(s.alive);
  Routine::Handle h = s.handle; // not const: the Coroutines TS's destroy() is not
  const HandleId id{slot, s.generation};
  const HandleId child = std::exchange(s.child, {});
  if (IsRunning(s.parent) && states_[s.parent.slot].child == id)
    states_[s.parent.slot].child = {};
  s.alive = false;
  s.handle = {};
  s.wait = Wait::None;
  s.parent = {};
  s.waiters.clear();
  const auto owned = byOwner_.find(OwnerKey(s.owner));
  std::erase(owned->second, slot);
  if (owned->second.empty())
    byOwner_.erase(owned);
  --runningCount_;
  released_.push_back(slot);
  orderDirty_ = true;
  h.destroy(); // releases the routine's locals
  // The child it awaited ends with it, and the child's own child, and so on.
  Stop(child);
}

bool RoutineRef::IsRunning() const { return scheduler_ && scheduler_->IsRunning(id_); }

void RoutineRef::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->SetWait(h.promise().slot, Scheduler::Wait::Routine, 0.0, id_);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->SetWait(h.promise().slot, Scheduler::Wait::Frame, 0.0);
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->SetWait(h.promise().slot, Scheduler::Wait::Scaled, seconds);
}

void UnscaledSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->SetWait(h.promise().slot, Scheduler::Wait::Unscaled, seconds);
}

bool Routine::StartAndWait::await_suspend(Routine::Handle h) {
  awaiting = h;
  Scheduler* scheduler = h.promise().scheduler;
  const uint32_t slot = h.promise().slot;
  const RoutineRef started = scheduler->StartChild(slot, std::move(child));
  if (!started.IsRunning())
    return false; // it ended before its first wait: go straight on
  scheduler->SetWait(slot, Scheduler::Wait::Routine, 0.0, started.Id());
  return true;
}

} // namespace engine
