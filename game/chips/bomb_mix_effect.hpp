#pragma once

#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"
#include "game/board/activity.hpp"
#include "game/chips/module.hpp"
#include "game/level/chip_type.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace chipfall {

class Chip;
class SlotForChip;

// An unordered pair of chip kinds, the key of the combination registry. The kinds are
// kept in the order given; equality and the hash ignore that order, so a swap finds its
// combination whichever chip was dragged.
class BombPair {
public:
  BombPair(ChipType pa, ChipType pb) : a(pa), b(pb) {}

  ChipType a;
  ChipType b;

  // An equality test despite the name: true when p holds the same two kinds in either
  // order.
  bool CompareTo(const BombPair& p) const { return CompareTo(p.a, p.b); }
  bool CompareTo(ChipType pa, ChipType pb) const { return (pa == a && pb == b) || (pa == b && pb == a); }
  bool Equals(const BombPair& o) const { return CompareTo(o); }
  friend bool operator==(const BombPair& l, const BombPair& r) { return l.CompareTo(r); }

  // One bit per kind of the pair: both orders hash alike, and no two pairs share a hash.
  int32_t GetHashCode() const { return (1 << static_cast<int>(a)) | (1 << static_cast<int>(b)); }

  struct Hasher {
    size_t operator()(const BombPair& p) const { return static_cast<uint32_t>(p.GetHashCode()); }
  };
};

// The registry of two-power-up combinations, and the base of the combination effects.
//
// As a registry (static): which effect template a pair of chip kinds turns into. As a
// base: an effect stands in its cell as a chip (its template carries a Chip) and cannot
// be destroyed while destroingLock is set; the effect unlocks itself as its last act and
// calls DestroyChipFunction to leave the board.
class BombMixEffect : public engine::Component {
public:
  using Registry = std::unordered_map<BombPair, std::string, BombPair::Hasher>;

  // Pair of chip kinds -> effect template name, per runtime. Only grows.
  static inline engine::RuntimeLocal<Registry> data;

  // The Chip on the effect's own object, found on first use.
  engine::Ref<Chip> chip;
  // While set the effect ignores requests to destroy it, so the explosions of its own
  // work (which reach its own cell) and other power-ups cannot cut it short.
  bool destroingLock = true;

  // Registers the six combinations. Running it again changes nothing.
  static void Initialize();
  // Registers one combination; a pair already registered keeps its template.
  static void AddBombMixEffect(const BombPair& pair, const std::string& effect);
  static bool ContainsPair(ChipType pa, ChipType pb);
  static bool ContainsPair(const BombPair& pair);
  // Starts the combination of the pair in slot: a new copy of the effect template takes
  // the cell. An unregistered pair does nothing; a template the catalogue lacks throws
  // the catalogue's ContentKeyError and no effect starts.
  static void Mix(ChipType pa, ChipType pb, SlotForChip* slot);
  static void Mix(const BombPair& pair, SlotForChip* slot);

  Chip* GetChip();
  // The answer to "DestroyChipFunction": ignored while locked; otherwise the effect
  // leaves its cell and its object is destroyed at once.
  void DestroyChipFunction();

  const engine::OperationTable* Operations() const override;

protected:
  BombMixEffect() = default;
  BombMixEffect(const BombMixEffect& other) : engine::Component(other), destroingLock(other.destroingLock) {}

  // The opening all effects share: a frame's wait, then, once the chip has a cell, onto
  // that cell; then frames until the board allows it (CanIWait with quietBoard, else
  // CanIMatch), and the session's matching counter raised for the effect.
  engine::Routine Opening(bool quietBoard);
  // Coordinates of the effect's cell, as last seen; (-1, -1) before it had one.
  int CellX() const { return cellX_; }
  int CellY() const { return cellY_; }
  // Lowers the matching counter the opening raised (nothing once its board has gone).
  void ReleaseMatching();
  // The object's default clip is still playing. A clip that holds or repeats its poses
  // counts as finished once it has run its length.
  bool AnimationPlaying() const;
  // The last act: unlock and leave the board.
  void Leave();
  // The blast effects' show once the opening is done: the default clip and the sound.
  void StartShow(const char* sound);
  // The blast effects' close once the animation is over: the blocker of the own cell at
  // (x, y), then Leave.
  void FinishAt(int x, int y);
  // The common hit of cell (x, y): its blocker, its jelly, and its chip destroyed and
  // scored 5 points once it has accepted. Outside the board and in holes only the
  // blocker and jelly hits are tried, and they find nothing.
  static void HitCell(int x, int y);

  // An effect removed mid-work (its board went) must not leave matching raised.
  void OnDestroyed() override;
  // A hit on the locked effect marks its chip as being destroyed, and a chip so marked
  // is no longer moved. Hit while still on its way into its cell, it would stand off its
  // cell counted as moving for good, and no one could ever act on the board again; so
  // the effect finishes that arrival itself.
  void OnUpdate() override;

private:
  void RememberCell();

  ActivityHold matching_;
  int cellX_ = -1;
  int cellY_ = -1;
};

} // namespace chipfall
