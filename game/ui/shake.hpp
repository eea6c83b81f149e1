#pragma once

#include "game/ui/module.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace chipfall {

// A short shake of the owner's object to and fro, fading out, back to where it was: how
// a button says that it cannot act now. Run it on the owner, a component of that object.
engine::Routine ShakeToAndFro(engine::Component& owner);

} // namespace chipfall
