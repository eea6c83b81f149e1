#pragma once

#include "game/boosters/module.hpp"

#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall {

class Chip;

// What the boosters that live on a page share (cut, finger, switch): showing the page
// enables the component, which starts its routine; the routine ends by showing "Field".
// The page may also close by its cancel button, by the level ending or by a page of the
// goal routine. From then on the routine does nothing (a closing page still shows for its
// hide clip) and it ends when the page is hidden, giving back what it held (input off,
// forceSwap).
class BoosterPage : public engine::Component {
public:
  // The page this booster lives on (the scene data sets it).
  std::string page;

  // The booster's page is the one shown (always, in a scene without a page controller).
  bool StillOpen() const;
  // The cancel button: the page closes and "Field" is shown again.
  void Cancel();

protected:
  BoosterPage() = default;
  BoosterPage(const BoosterPage&) = default;

  // Shows "Field", which hides this booster's page, while that page is the one shown.
  void CloseBooster();
  // Waits until the board has been at rest for more than 0.1 s with the page open.
  engine::Routine BoardAtRest();
  // Waits for a press of the primary button or a lifted first touch over a chip it may
  // take (for plainOnly a plain one), on a board at rest, with the page open. target is
  // a local of the routine that awaits this one, so it outlives the wait.
  engine::Routine PickTarget(bool plainOnly, engine::Ref<Chip>& target);
};

// The board may take a booster: play is on (a shuffle turns it off, holding no
// counter) and the session's CanIWait holds.
bool BoardIsAtRest();

// The wait every booster routine starts with: BoardIsAtRest without a break for more
// than 0.1 s (Utils::WaitFor).
engine::Routine WaitForBoardAtRest(const engine::Time& time);

} // namespace chipfall
