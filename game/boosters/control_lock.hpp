#pragma once

#include "game/boosters/module.hpp"

#include "engine/runtime_local.hpp"

#include <cstdint>

namespace chipfall {

// Pointer input off while held: ControlAssistant::main is disabled as long as any lock
// of its runtime is held, and enabled again when the last one goes (TurnController of
// the cut and finger boosters). A routine frame owns the lock, so a booster stopped by
// its page closing, or by the level ending, cannot leave the board deaf. Movable; a
// copy (a component cloned from a template) holds nothing.
class ControlLock {
public:
  ControlLock() = default;
  ControlLock(const ControlLock&) noexcept {}
  ControlLock& operator=(const ControlLock&) = delete;
  ControlLock(ControlLock&& other) noexcept : held_(other.held_) { other.held_ = false; }
  ControlLock& operator=(ControlLock&& other) noexcept;
  ~ControlLock() { Release(); }

  [[nodiscard]] static ControlLock Take();
  bool Held() const { return held_; }
  void Release();
  // Locks held in the current runtime.
  static int32_t Count() { return *count_; }

private:
  static void Apply();

  bool held_ = false;
  static inline engine::RuntimeLocal<int32_t> count_;
};

} // namespace chipfall
