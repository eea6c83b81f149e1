/*
 * Builds clips from keyframe tracks and timed events, and reads them back during playback.
 * WrapTime first maps play time into the clip's length, and Evaluate then gives a track's value at
 * that time.
 */
#include "engine/render/animation_clip.hpp"

#include <algorithm>

namespace engine {

// Keys are appended unsorted; add them in time order, as Evaluate searches by halving.
AnimTrack& AnimTrack::Key(float time, float x) {
  AnimKey k;
  k.time = time;
  k.v[0] = x;
  keys.push_back(k);
  return *this;
}

AnimTrack& AnimTrack::Key(float time, Vec3 value) {
  AnimKey k;
  k.time = time;
  k.v[0] = value.x;
  k.v[1] = value.y;
  k.v[2] = value.z;
  keys.push_back(k);
  return *this;
}

AnimTrack& AnimTrack::Key(float time, Color value) {
  AnimKey k;
  k.time = time;
  k.v[0] = value.r;
  k.v[1] = value.g;
  k.v[2] = value.b;
  k.v[3] = value.a;
  keys.push_back(k);
  return *this;
}

AnimKey AnimTrack::Evaluate(float t) const {
  if (keys.empty())
    return {};
  if (t <= keys.front().time)
    return keys.front();
  if (t >= keys.back().time)
    return keys.back();
  // Finds the first key later than t. The early returns above ensure that it and the key before it
  // exist.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float value, const AnimKey& k) { return value < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  // Step holds the earlier key until the next one's time; Smooth eases both ends, turning 0.25
  // into 0.15625.
  if (interpolation == Interpolation::Step)
    u = 0.0f;
  else if (interpolation == Interpolation::Smooth)
    u = u * u * (3.0f - 2.0f * u);
  AnimKey out;
  out.time = t;
  for (int i = 0; i < 4; ++i)
    out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
  return out;
}

AnimTrack& AnimationClip::AddTrack(AnimProperty property, std::string path, Interpolation interpolation) {
  AnimTrack track;
  track.property = property;
  track.path = std::move(path);
  track.interpolation = interpolation;
  tracks.push_back(std::move(track));
  // The reference is good only until the next AddTrack, which may move the tracks in memory.
  return tracks.back();
}

void AnimationClip::AddEvent(float time, std::string operation, std::string argument) {
  events.push_back({time, std::move(operation), std::move(argument)});
  // Stable, so events with equal times keep the order in which they were added.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

float AnimationClip::WrapTime(float time) const {
  if (length <= 0.0f)
    return 0.0f;
  switch (wrapMode) {
  case WrapMode::Loop: {
    const float m = std::fmod(time, length);
    return m < 0.0f ? m + length : m;
  }
  case WrapMode::PingPong: {
    // One round trip is twice the length: with length 1, time 1.25 is on the way back and gives
    // 0.75.
    float m = std::fmod(time, 2.0f * length);
    if (m < 0.0f)
      m += 2.0f * length;
    return m > length ? 2.0f * length - m : m;
  }
  case WrapMode::Once:
  case WrapMode::ClampForever:
    break;
  }
  return std::clamp(time, 0.0f, length);
}

} // namespace engine
