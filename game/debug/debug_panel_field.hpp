#pragma once

#include "game/debug/module.hpp"

#include "engine/core/math.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"

#include <string>

namespace chipfall {

// One entry of the debug overlay on screen: its name and its latest value, in the colour
// of its category. The two texts are made on its first frame, as children "Title" and
// "Value"; then every frame they follow the DebugPanel entry named `name`.
class DebugPanelField : public engine::ComponentOf<DebugPanelField> {
public:
  std::string name;
  engine::Color color;
  engine::Ref<engine::Text> titleT;
  engine::Ref<engine::Text> valueT;

  static constexpr float kRowHeight = 22.0f;
  static constexpr size_t kMaxValueLength = 40;

protected:
  void OnStart() override;
  void OnUpdate() override;
};

} // namespace chipfall
