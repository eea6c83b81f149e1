#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/activity.hpp"
#include "game/level/chip_type.hpp"
#include "game/level/side.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace chipfall {

class SlotForChip; // the chip holder of a cell: game/board/slot_for_chip.hpp

// The record every chip carries, beside exactly one kind component (SimpleChip,
// SimpleBomb, CrossBomb or ColorBomb). The two are companions: Chip has nothing to
// override. Its fields are public so that motion, gravity, matching and the kinds can
// work on them directly; its behaviour lives in separate files next to this one.
class Chip : public engine::ComponentOf<Chip> {
public:
  // The holder of the cell the chip belongs to; none for a chip of no cell.
  engine::Ref<SlotForChip> parentSlot;
  // The kind, written by the kind component on its creation.
  ChipType chipType = ChipType::None;
  // Colour id 0..5, an index into FieldAssistant::chipTypes; set by the template.
  int32_t id = 0;
  // Power id, selects the match weight (GetPotencial); set by the template from its
  // kind (PowerId, game/level/chip_type.hpp).
  int32_t powerId = 0;
  // In motion; every moving chip is counted once in SessionState::gravity. Set it
  // through SetMoving, which keeps that count.
  bool move = false;
  // Stamp of the last movement (a session movement id).
  int32_t movementID = 0;
  // Push velocity from explosions, spent by the motion.
  engine::Vec3 impuls{0.0f, 0.0f, 0.0f};
  // Where a pushed chip springs back to; z = -1 means no anchor.
  engine::Vec3 impulsParent{0.0f, 0.0f, -1.0f};
  // This frame's velocity towards the cell.
  engine::Vec3 moveVector{0.0f, 0.0f, 0.0f};
  // Being destroyed or hidden: never matched, never moved by gravity.
  bool destroing = false;
  // Speed towards the cell, world units per second.
  float velocity = 0.0f;
  // Gain of speed, world units per second squared.
  float acceleration = 14.0f;
  engine::Vec3 lastPosition{0.0f, 0.0f, 0.0f};
  engine::Vec3 zVector{0.0f, 0.0f, 0.0f};

  // The highest motion speed, world units per second.
  static constexpr float velocityLimit = 12.0f;
  // Display colour of each colour id: Red, Green, Blue, Yellow, Purple, Orange.
  static constexpr std::array<engine::Color, 6> colors{{
      {0.75f, 0.3f, 0.3f, 1.0f},
      {0.3f, 0.75f, 0.3f, 1.0f},
      {0.3f, 0.5f, 0.75f, 1.0f},
      {0.75f, 0.75f, 0.3f, 1.0f},
      {0.75f, 0.3f, 0.75f, 1.0f},
      {0.75f, 0.6f, 0.3f, 1.0f},
  }};

  // Match weight of this chip's power id.
  int32_t GetPotencial() const { return GetPotencial(powerId); }
  // Match weight of a power id: 0 -> 1, 1 -> 7, 2 -> 12, 3 -> 30, anything else -> 0.
  static int32_t GetPotencial(int i);

  // ---- Behaviour: creation, removal, score and flashing (chip_base.cpp) ----

  // Leaves the cell: the holder forgets the chip and the chip forgets the holder. The
  // scene position and the hierarchy stay.
  void ParentRemove();
  // Starts the destruction once: marks the chip and sends "DestroyChipFunction" to its
  // object, where the kind component runs its destroy routine.
  void DestroyChip();
  // Takes the chip off the board without any effect (two power-ups combined).
  void HideChip();
  // Tells the session that the player took this chip off the board: its colour and, for
  // a power-up, its kind. DestroyChip says it itself; a chip taken off by other means
  // (a combination, the cut booster) says it where it goes.
  void ReportTaken() const;
  // Adds SessionState::scoreC x s points, rounded half to even, for colour ids 0..5,
  // and shows them in a score bubble at the chip.
  void SetScore(float s);
  // Flashes the chip (the hint) until the session's event count moves past eventCount.
  void Flashing(int eventCount);
  engine::Routine FlashingUntil(int eventCount);

  // Sets move and counts the chip in gravity while it moves.
  void SetMoving(bool moving);

  // ---- Matching (game/match/match_analysis.cpp) ----

  // May this chip be matched now: never a Drop level's item, not while it is being
  // destroyed, nor, while any chip is moving, when it is on its way into its cell or
  // next to an empty cell that a falling chip is about to fill.
  bool IsMatcheble() const;
  // The same as if the chip belonged to `holder`: the move finder asks it of the two
  // chips of a swap it only imagines.
  bool IsMatchebleIn(const SlotForChip* holder) const;
  // The same with BoardSettled() already known, for a caller that asks of many chips.
  bool IsMatchebleIn(const SlotForChip* holder, bool settled) const;
  // No chip is moving (or there is no session): every chip not being destroyed may be
  // matched.
  static bool BoardSettled();

  // ---- Behaviour: motion (chip_motion.cpp) ----

  // Two positions coincide when they are less than 0.00001 world units apart.
  static bool Coincide(engine::Vec3 a, engine::Vec3 b);
  static bool IsZero(engine::Vec3 v) { return Coincide(v, {0.0f, 0.0f, 0.0f}); }

  // Start speed of a resting chip that sets off, and of a new chip.
  static constexpr float startVelocity = 2.0f;
  static constexpr float newChipVelocity = 1.0f;
  // Damping of a push, per second.
  static constexpr float pushDamping = 6.0f;
  // A push may end below this speed (and within 2 x frame time of its anchor).
  static constexpr float pushSettleSpeed = 2.0f;
  static constexpr float noAnchor = -1.0f;

  // ---- The player's swap, decided by the input (game/input/swap.cpp) ----

  // Whoever takes swap requests in this runtime; the input's swapper installs itself
  // when it is created. None leaves Swap doing nothing.
  using SwapHandler = void (*)(Chip& chip, Side side);
  static inline engine::RuntimeLocal<SwapHandler> swapHandler;

  // Whoever watches the chips of a colour as they are taken off the board, after the
  // play has counted them (the bar's row of targets sends a copy flying to its order).
  using TakenWatcher = std::function<void(const engine::SceneObject& chip)>;
  static inline engine::RuntimeLocal<TakenWatcher> colourTaken;

  // Hands the swap of this chip towards that side to the swap handler, which decides
  // everything: the neighbour, the checks, the slide.
  void Swap(Side side);

protected:
  void OnCreate() override;
  // The motion step, once a frame.
  void OnUpdate() override;
  void OnDestroyed() override;

private:
  void CellStep(float dt);
  // The chip's unit of gravity while it moves.
  ActivityHold moving_;
  void PushStep(float dt);
};

} // namespace chipfall
