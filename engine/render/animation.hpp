#pragma once

#include "engine/render/animation_clip.hpp"
#include "engine/scene/component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays named clips on its object and the object's children (see AnimTrack::path).
//
// - The first clip added is the default clip; with playAutomatically it starts whenever
//   the component is enabled (an effect made from a template plays at once).
// - Play(name) stops the other clips and plays that one; a clip already playing goes on
//   from where it is, a stopped one starts from 0. The pose is applied at once.
// - Time advances after all every-frame steps and routines (in the late step), on scaled
//   time, or unscaled time with useUnscaledTime. A clip started this frame does not advance
//   until the next frame, so its first drawn pose is time 0.
// - A Once clip stops after applying its last pose; Loop and PingPong run until stopped;
//   ClampForever holds the last pose and stays playing.
// - CrossFade(name, d) blends from the clips playing now to that one over d seconds; the
//   others stop when their weight reaches 0. Blended values are the weighted average.
// - Events are sent as messages to this object when playback passes their time.
//
// Poses set the target's local position / scale / rotation directly: animate a child, or
// only scale and colour, when the object itself is positioned by code.
class Animation : public ComponentOf<Animation> {
public:
  bool playAutomatically = true;
  bool useUnscaledTime = false;

  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClipPtr clip);
  AnimationClipPtr GetClip(std::string_view name) const;
  AnimationClipPtr DefaultClip() const;
  int ClipCount() const { return static_cast<int>(states_.size()); }

  bool Play(); // the default clip
  bool Play(std::string_view name);
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);

  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Applies the clip's pose at that time now, without changing what plays.
  void Sample(std::string_view name, float time);

  // Play time of the clip since it started (grows past the length for looping clips).
  float Time(std::string_view name) const;
  void SetTime(std::string_view name, float time);
  // The time within the current cycle, clip time modulo its length (0 for an unknown clip).
  float CycleTime(std::string_view name) const;
  // The time within the cycle as a share of the length, 0..1.
  float NormalizedTime(std::string_view name) const;
  float Length(std::string_view name) const;

  // One step of playback by dt seconds (what the late step does each frame).
  void Advance(float dt);

protected:
  void OnEnable() override;
  void OnLateUpdate() override;

private:
  struct State {
    AnimationClipPtr clip;
    float time = 0.0f;
    float weight = 0.0f;
    float targetWeight = 0.0f;
    float fadeSpeed = 0.0f;
    bool playing = false;
    bool fresh = false;
  };
  State* Find(std::string_view name);
  const State* Find(std::string_view name) const;
  void Start(State& s);
  void ApplyPose();
  void ApplyClip(const AnimationClip& clip, float time);

  std::vector<State> states_;
};

} // namespace engine
