#pragma once

#include "game/board/module.hpp"

#include <cstddef>
#include <cstdint>

namespace chipfall {

class LevelProfile;
class Play;

// The level-file keys of a Drop level (its goal declares them; the generators read them).
namespace drop_keys {
inline constexpr char kCount[] = "dropCount";     // items to bring down
inline constexpr char kOnBoard[] = "dropOnBoard"; // most items on the board at once
inline constexpr char kEvery[] = "dropEvery";     // moves between two items let in
} // namespace drop_keys

// An item's colour id: no colour, so it never lines up with a chip nor takes a colour.
inline constexpr int32_t kDropItemColourId = -1;

// Items that have left the board at an exit in this play.
int32_t ItemsBroughtDown(const Play& play);

// When the generators let a Drop level's items in: in place of a new chip, once at least
// dropEvery moves have been spent since the last one came (the first comes at once when
// no item was placed), while fewer than dropOnBoard stand on the board and fewer than
// dropCount have come in all (the placed ones included). A level without these keys lets
// no item in and reads nothing of the play.
class DropSchedule {
public:
  // A new board of this level (none: no items).
  void Reset(const LevelProfile* level);
  // The next new chip of a generator is to be an item. The caller reports the item's
  // entry (PlayEventKind::ItemEntered), which the next question reads.
  bool ItemDue(const Play& play);

private:
  void Read(const Play& play);

  int32_t wanted_ = 0;
  int32_t most_ = 0;
  int32_t every_ = 0;
  int32_t placed_ = 0;
  int32_t entered_ = 0;
  int32_t left_ = 0;
  int32_t spent_ = 0;
  int32_t lastEntry_ = 0;
  size_t seen_ = 0;
};

} // namespace chipfall
