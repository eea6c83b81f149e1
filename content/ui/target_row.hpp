#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall::content {

// A row of the level's targets (game/ui/target_row.hpp) in a rectangle of its parent,
// with the art library's icons.
engine::SceneObject* BuildTargetRow(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 position, engine::Vec2 size, float fontSize);

} // namespace chipfall::content
