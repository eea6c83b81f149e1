#pragma once

#include "game/chips/module.hpp"

#include "engine/core/math.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/scene.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

// A jittering bolt between two objects. The bend points sit evenly spaced along the
// straight line and jump to new random offsets `frequency` times a second, while the
// ends follow their objects every frame. Once either end is gone (or inactive) the bolt
// freezes where it was, plays "LightningFadeOut" and removes itself.
//
// The template provides the line renderer (width, layer) and an animation holding the
// clip "LightningFadeOut". The line's width and alpha follow the object's scale (x), so
// the fade clip thins the bolt out by shrinking it.
class Lightning : public engine::ComponentOf<Lightning> {
public:
  engine::Ref<engine::SceneObject> start;
  engine::Ref<engine::SceneObject> end;
  // Bend points between the two ends.
  int32_t bend = 2;
  // Current sideways offset of each bend point; `bend` entries from the first frame on.
  std::vector<engine::Vec3> bendPoint;
  engine::Color color;
  std::string sortingLayer = "Effects";
  int32_t sortingOrder = 0;
  engine::Ref<engine::LineRenderer> line;
  // Current distance between the ends.
  float distance = 0.0f;
  // When the bend points were last re-drawn, seconds of scaled time.
  float lastTime = -100.0f;
  // Re-draws of the bend points per second.
  float frequency = 3.0f;
  // Fading out.
  bool destroing = false;
  // The two end positions last used.
  engine::Vec3 a;
  engine::Vec3 b;

  // A copy of the template "Lightning" joining start to end. Returns none when there is
  // no catalogue or it has no such template: a bolt is only a picture, and a missing one
  // must not stop the bomb that asked for it.
  static Lightning* CreateLightning(int32_t bend, engine::SceneObject* start, engine::SceneObject* end,
                                    engine::Color color);

  // The fade-out routine; runs once, later starts end at once.
  engine::Routine FadeOut();

  static constexpr const char* kFadeOutClip = "LightningFadeOut";

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  bool EndsPresent() const;
  void ApplyScale();
  // The line's width as the template set it.
  float baseWidth_ = 0.1f;
};

} // namespace chipfall
