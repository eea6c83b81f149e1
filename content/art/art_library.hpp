#pragma once

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace chipfall::content {

// Every picture of the game, painted by code and found by name. A sprite asked for by
// name has its size at once and its pixels painted when they are first read, which is
// when a backend first draws it: what is never shown is never painted.
// C is a colour name: "Red", "Green", "Blue", "Yellow", "Purple", "Orange". Each colour
// has its own shape too (circle, rounded square, diamond, star, heart, triangle), so
// chips can be told apart without telling colours apart.
//
// Chips (0.64 world units across, 200 pixels per unit):
//   "Chip_C"          plain chip
//   "SimpleBomb_C"    bomb: the chip with a round bomb and a lit fuse
//   "CrossBomb_C"     line bomb: the chip with arrows along the row and the column
//   "ColorBomb"       colour bomb: a dark sphere with a ring of all six colours
//   "ColorBomb_C"     the same with the colour's shape in its centre
// Board (one cell is 0.7 units):
//   "Slot"            cell background tile
//   "Wall"            upright bar one cell long (turn it for horizontal walls)
//   "Block_1" … "Block_5"   blocker by level (crate, cracked crate, stone, stone with
//                     iron bands, iron)
//   "Jelly_1" … "Jelly_3"   jelly layer by level, more opaque per level, with one dark
//                     ring per level (read in the corners a chip leaves in view)
// Effects:
//   "Crush"           bright ring burst left where a chip is crushed
//   "BlockCrush", "JellyCrush"   debris ring of a hit blocker / jelly splash
//   "Spark", "Dot", "Glow", "Shard"   particle pictures (white, tinted when drawn)
//   "Lightning"       soft glow dot for lightning bolt ends
//   "ScoreBubble"     soft round backing for a rising score
// Interface:
//   "Star_Full", "Star_Empty"   score stars
//   "Button", "Button_Green", "Button_Round"   buttons (white-ish, tinted by state)
//   "Panel"           rounded translucent panel
//   "Bar_Back", "Bar_Fill"   score bar
//   "Lock"            a padlock for locked level buttons
//   "Background"      the play field's backdrop (a tall gradient with soft lights)
class ArtLibrary {
public:
  // The library of the process.
  static const ArtLibrary& Get();

  // The sprite of that name (the same one on every call); null when there is none.
  // Safe from any thread.
  engine::SpritePtr Sprite(const std::string& name) const;
  bool Has(const std::string& name) const { return recipes_.count(name) != 0; }
  std::vector<std::string> Names() const;

  static const std::vector<std::string>& ColorNames();
  // The chip colours of the palette, by colour id 0..5.
  static engine::Color ChipColor(int id);

  // Paints every sprite not painted yet, one after another until done or asked to stop:
  // the window runs it on a thread of its own once its first frame is up, so that no
  // later frame waits for a painting. It stops early once `stop` (when given) is true.
  void PaintAll(const std::atomic<bool>* stop = nullptr) const;

  // A library with every sprite painted now; exposed for the benchmark and tests.
  static ArtLibrary Paint();

private:
  ArtLibrary();
  std::map<std::string, std::function<engine::SpritePtr()>> recipes_;
  mutable std::map<std::string, engine::SpritePtr> painted_;
  std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>(); // guards painted_
};

} // namespace chipfall::content
