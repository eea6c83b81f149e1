#pragma once

#include "game/chips/module.hpp"

#include "engine/scene/scene.hpp"
#include "game/board/activity.hpp"
#include "game/level/chip_type.hpp"

#include <cstdint>
#include <string>

namespace chipfall {

class Chip;

// What the four chip kinds share: the companion Chip, the matching flag that keeps the
// session's matching counter, and the answer to the message "DestroyChipFunction". A
// kind is a companion of Chip on the same object, not a subclass of it.
class ChipKind : public engine::Component {
public:
  // The Chip on the same object, taken on creation.
  engine::Ref<Chip> chip;

  // Set while the destroy routine runs. Changing it moves SessionState::matching by
  // one; setting the value it already has changes nothing.
  bool matching() const { return mMatching; }
  void matching(bool value);

  // The destroy routine of the kind; the message "DestroyChipFunction" starts it.
  virtual engine::Routine DestroyChipFunction() = 0;

  const engine::OperationTable* Operations() const override;

protected:
  ChipKind() = default;
  ChipKind(const ChipKind& other) : engine::Component(other) {}

  // Takes the chip and sets its kind.
  void Adopt(ChipType type);
  // A power-up's birth: Adopt, then its creation sound. Gives back the event it was born
  // in, for RefusedAtBirth.
  int32_t Born(ChipType type, const char* sound);
  // Clears matching, so a chip removed mid-destruction never leaves the counter raised.
  void OnDestroyed() override;

  // Waits while the chip's clip plays, then destroys the chip object. A clip held at its
  // last pose (one that clamps forever) counts as finished once it has reached its end.
  engine::Routine AtTheEnd(const char* clip);
  // The first steps of every kind's destruction: matching raised, the clip and the sound.
  void StartLeaving(const char* clip, const char* sound);
  // The plain chip's way off the board: play the clip and the sound, leave the cell
  // after 0.1 s, then go once the animation has finished.
  engine::Routine LeaveLikePlainChip(const char* clip, const char* sound);
  // A power-up refuses destruction in the event of its birth: it stays in its cell,
  // whole and usable. True when it refused.
  bool RefusedAtBirth(int32_t birth);
  // For the power-ups: the session's event count now.
  static int32_t CurrentEvent();

  // The coordinates of the cell holding the chip now; false (and -1, -1) for none.
  bool HeldCell(int& x, int& y) const;
  // Plays a clip on the chip object's own animation, if it has one.
  void PlayClip(const char* clip);
  // Sets off the chip in cell (x, y), if there is one, and scores it v. A chip that is
  // already on its way out, or a power-up that refuses in its birth event, is neither
  // scored nor set off again: no chip pays twice, nor pays without leaving. True when the
  // chip accepted its destruction now.
  static bool CrushChipAt(int x, int y, float v);
  // The chip in cell (x, y), or none.
  static Chip* ChipAt(int x, int y);
  // Pushes the chips around the power-up's position.
  void Explode(float radius, float force);

private:
  void StartDestroyChipFunction();

  bool mMatching = false;
  // The kind's unit of matching while it is being destroyed.
  ActivityHold matchingHold_;
};

} // namespace chipfall
