#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

#include <optional>
#include <string>

namespace chipfall::effects {

// A fresh copy of a named effect template from ContentAssistant::main, at position when
// one is given. An effect is only a picture, so a missing one never stops the scoring or
// the bomb that asked: without a catalogue nothing is made; with a catalogue that lacks
// the template nothing is made and the engine log warns.
engine::SceneObject* CopyOfTemplate(const std::string& name, std::optional<engine::Vec3> position = {});

} // namespace chipfall::effects
