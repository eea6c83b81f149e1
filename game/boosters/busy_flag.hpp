#pragma once

#include "game/boosters/module.hpp"

#include "engine/core/flag_hold.hpp"
#include "engine/runtime_local.hpp"

namespace chipfall {

// The `busy` flag of a message booster, one per kind and runtime, raised while a run
// of that kind goes on. The run's frame holds a Raise, so a run stopped with its button
// (the bar hidden at the level's end) lowers the flag too.
class BusyFlag {
public:
  using Raise = engine::FlagHold;

  bool operator*() const { return *busy_; }
  [[nodiscard]] Raise Hold() const { return Raise(*busy_); }

private:
  engine::RuntimeLocal<bool> busy_;
};

} // namespace chipfall
