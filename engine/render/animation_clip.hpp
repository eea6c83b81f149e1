#pragma once

#include "engine/core/math.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a clip's time maps onto its length once the time has passed the end.
enum class WrapMode {
  Once,         // plays to the end, then stops
  Loop,         // starts again from 0
  PingPong,     // runs back to 0, then forward again
  ClampForever, // keeps playing, holding the last pose
};

// What a track animates on its target object.
enum class AnimProperty {
  LocalPosition, // x, y, z
  LocalScale,    // x, y, z
  LocalRotation, // x: degrees about z
  Color,         // r, g, b, a of the object's sprite renderer, image or text
  Alpha,         // x: alpha only of the same; a CanvasGroup's alpha when the object has one
};

enum class Interpolation { Linear, Smooth, Step };

struct AnimKey {
  float time = 0.0f;
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Keyframes of one property of one object. path names the target below the animated
// object by child names ("Icon", "Panel/Title"); empty is the animated object itself.
struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::LocalScale;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<AnimKey> keys; // by time

  AnimTrack& Key(float time, float x);
  AnimTrack& Key(float time, Vec3 value);
  AnimTrack& Key(float time, Color value);
  // The value at time t: held before the first and after the last key.
  AnimKey Evaluate(float t) const;
};

// A message sent to the animated object when playback passes time (operation name and a
// std::string argument, delivered through SceneObject::SendMessage).
struct AnimEvent {
  float time = 0.0f;
  std::string operation;
  std::string argument;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  AnimTrack& AddTrack(AnimProperty property, std::string path = {},
                      Interpolation interpolation = Interpolation::Linear);
  void AddEvent(float time, std::string operation, std::string argument = {});
  // Play time mapped into [0, length] by the wrap mode.
  float WrapTime(float time) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
