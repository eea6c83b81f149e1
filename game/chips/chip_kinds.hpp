#pragma once

#include "game/chips/module.hpp"

// The four chip kinds, each a companion of Chip on a chip object.
#include "game/chips/color_bomb.hpp"
#include "game/chips/cross_bomb.hpp"
#include "game/chips/simple_bomb.hpp"
#include "game/chips/simple_chip.hpp"
