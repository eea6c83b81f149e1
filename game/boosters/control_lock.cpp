/*
 * Keeps a shared count of held locks and enables the control only at zero, so of two overlapping
 * locks the first release leaves input off.
 */
#include "game/boosters/control_lock.hpp"

#include "game/input/control_assistant.hpp"

namespace chipfall {

ControlLock& ControlLock::operator=(ControlLock&& other) noexcept {
  if (this != &other) {
    Release();
    held_ = other.held_;
    // Release acts on held_, so a source still holding would lower the count twice.
    other.held_ = false;
  }
  return *this;
}

ControlLock ControlLock::Take() {
  ControlLock lock;
  lock.held_ = true;
  ++*count_;
  Apply();
  return lock;
}

void ControlLock::Release() {
  if (!held_)
    return;
  held_ = false;
  // A lock that outlives its runtime has nothing left to lower.
  if (!engine::HasCurrentContext())
    return;
  --*count_;
  Apply();
}

void ControlLock::Apply() {
  if (ControlAssistant* control = ControlAssistant::main.Get())
    control->SetEnabled(*count_ == 0);
}

} // namespace chipfall
