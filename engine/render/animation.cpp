/*
 * Moves named clips through time and writes their values onto the owning object and its children.
 * Play and CrossFade set up the per-clip states; Advance, run from the late update, then moves
 * time and weights, applies the pose, stops finished clips and finally sends the events it passed.
 * ApplyPose looks only at playing states with a weight above 0: a single one is written directly,
 * several are averaged per target and property. Targets are looked up by path for each pose, so no
 * object pointers are kept between frames.
 */
#include "engine/render/animation.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/runtime.hpp"

#include <algorithm>

namespace engine {

namespace {

// Takes one child name per round: "Panel/Title" finds Panel, then Title below it. An empty path
// gives root itself, and a missing child ends the walk with null.
SceneObject* ResolvePath(SceneObject& root, std::string_view path) {
  SceneObject* o = &root;
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

// The first component found wins, in the order sprite, image, text; null means the object has no
// color to animate.
Color* ColorOf(SceneObject& o) {
  if (auto* sr = o.GetComponent<SpriteRenderer>())
    return &sr->color;
  if (auto* img = o.GetComponent<Image>())
    return &img->color;
  if (auto* text = o.GetComponent<Text>())
    return &text->color;
  return nullptr;
}

// A value being blended for one property of one target.
struct Blend {
  SceneObject* target;
  AnimProperty property;
  // Values are added up multiplied by their clip's weight, and divided by the total weight at the
  // end.
  float sum[4];
  float weight;
};

void Write(SceneObject& o, AnimProperty property, const float* v) {
  switch (property) {
  case AnimProperty::LocalPosition:
    o.SetLocalPosition({v[0], v[1], v[2]});
    break;
  case AnimProperty::LocalScale:
    o.SetLocalScale({v[0], v[1], v[2]});
    break;
  case AnimProperty::LocalRotation:
    o.SetLocalRotation(v[0]);
    break;
  case AnimProperty::Color:
    if (Color* c = ColorOf(o))
      *c = {v[0], v[1], v[2], v[3]};
    break;
  // A CanvasGroup takes precedence, and the object's own color is then left alone.
  case AnimProperty::Alpha:
    if (auto* group = o.GetComponent<CanvasGroup>())
      group->alpha = v[0];
    else if (Color* c = ColorOf(o))
      c->a = v[0];
    break;
  }
}

} // namespace

void Animation::AddClip(AnimationClipPtr clip) {
  if (!clip)
    return;
  // Only the clip pointer is swapped, so the state keeps its time, weight and place in the list,
  // and a replaced first clip is still the default.
  if (State* s = Find(clip->name)) {
    s->clip = std::move(clip);
    return;
  }
  State s;
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
}

Animation::State* Animation::Find(std::string_view name) {
  for (State& s : states_)
    if (s.clip->name == name)
      return &s;
  return nullptr;
}

const Animation::State* Animation::Find(std::string_view name) const {
  for (const State& s : states_)
    if (s.clip->name == name)
      return &s;
  return nullptr;
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
  const State* s = Find(name);
  return s ? s->clip : nullptr;
}

AnimationClipPtr Animation::DefaultClip() const { return states_.empty() ? nullptr : states_.front().clip; }

void Animation::Start(State& s) {
  if (!s.playing)
    s.time = 0.0f;
  s.playing = true;
  s.fresh = true;
}

bool Animation::Play() { return !states_.empty() && Play(states_.front().clip->name); }

bool Animation::Play(std::string_view name) {
  State* target = Find(name);
  if (!target)
    return false;
  for (State& s : states_)
    if (&s != target) {
      s.playing = false;
      s.weight = s.targetWeight = 0.0f;
      s.time = 0.0f;
    }
  Start(*target);
  target->weight = target->targetWeight = 1.0f;
  target->fadeSpeed = 0.0f;
  // Applied here so that the new clip's pose shows without waiting for the next Advance.
  ApplyPose();
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  State* target = Find(name);
  if (!target)
    return;
  // A fade needs another visible clip to fade from; without one this is a plain Play.
  const bool anyOther = std::any_of(states_.begin(), states_.end(), [&](const State& s) {
    return &s != target && s.playing && s.weight > 0.0f;
  });
  if (fadeLength <= 0.0f || !anyOther) {
    Play(name);
    return;
  }
  // Weight change per second: a fade of 0.5 s gives 2, which takes a weight from 0 to 1 in that
  // time.
  const float speed = 1.0f / fadeLength;
  for (State& s : states_) {
    if (&s == target)
      continue;
    s.targetWeight = 0.0f;
    s.fadeSpeed = speed;
  }
  // A target that is still playing, perhaps fading out, continues from its current weight instead
  // of jumping to 0.
  if (!target->playing)
    target->weight = 0.0f;
  Start(*target);
  target->targetWeight = 1.0f;
  target->fadeSpeed = speed;
}

// Writes no pose, so the objects stay as the last pose left them.
void Animation::Stop() {
  for (State& s : states_) {
    s.playing = false;
    s.weight = s.targetWeight = 0.0f;
    s.time = 0.0f;
  }
}

void Animation::Stop(std::string_view name) {
  if (State* s = Find(name)) {
    s->playing = false;
    s->weight = s->targetWeight = 0.0f;
    s->time = 0.0f;
  }
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const State* s = Find(name);
  return s && s->playing;
}

void Animation::Sample(std::string_view name, float time) {
  if (const State* s = Find(name))
    ApplyClip(*s->clip, s->clip->WrapTime(time));
}

float Animation::Time(std::string_view name) const {
  const State* s = Find(name);
  return s ? s->time : 0.0f;
}

void Animation::SetTime(std::string_view name, float time) {
  if (State* s = Find(name))
    s->time = time;
}

float Animation::CycleTime(std::string_view name) const {
  const State* s = Find(name);
  if (!s || s->clip->length <= 0.0f)
    return 0.0f;
  // fmod keeps the sign of the time, so a negative one is moved up a cycle: -0.25 with length 1
  // gives 0.75.
  const float m = std::fmod(s->time, s->clip->length);
  return m < 0.0f ? m + s->clip->length : m;
}

float Animation::NormalizedTime(std::string_view name) const {
  const float length = Length(name);
  return length > 0.0f ? CycleTime(name) / length : 0.0f;
}

float Animation::Length(std::string_view name) const {
  const State* s = Find(name);
  return s ? s->clip->length : 0.0f;
}

void Animation::OnEnable() {
  if (playAutomatically && !states_.empty())
    Play();
}

void Animation::OnLateUpdate() {
  Advance(useUnscaledTime ? TheTime().unscaledDeltaTime : TheTime().deltaTime);
}

void Animation::Advance(float dt) {
  struct Due {
    std::string operation;
    std::string argument;
  };
  // Events are copied and sent only after the loops over states_, because a handler may call back
  // into this component and add, replace or restart clips.
  std::vector<Due> due;
  bool any = false;
  for (State& s : states_) {
    if (!s.playing)
      continue;
    any = true;
    const AnimationClip& clip = *s.clip;
    float from = s.time;
    if (s.fresh) {
      // Events at time 0 belong to the first step of a fresh start.
      s.fresh = false;
      // The window (from, to] leaves out its start, so it has to begin just below 0 to include an
      // event at 0. Time itself does not move in this step.
      from = -1e-6f;
    } else {
      s.time += dt;
    }
    const float to = s.time;
    if (!clip.events.empty() && to > from) {
      const bool repeats = clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong;
      for (const AnimEvent& e : clip.events) {
        if (!repeats || clip.length <= 0.0f) {
          if (e.time > from && e.time <= to)
            due.push_back({e.operation, e.argument});
          continue;
        }
        // Every cycle's occurrence of the event within (from, to].
        const float first = std::floor((from - e.time) / clip.length) + 1.0f;
        // With length 1, an event at 0.25 and a step from 0.9 to 1.3, first is floor(0.65) + 1 =
        // 1; 1.25 lies in the window and is sent once, 2.25 does not. The lower bound of 0 keeps
        // out cycles before the start.
        for (float k = std::max(first, 0.0f); e.time + k * clip.length <= to; k += 1.0f)
          due.push_back({e.operation, e.argument});
      }
    }
    if (s.fadeSpeed > 0.0f) {
      const float step = s.fadeSpeed * dt;
      // Clamping to the target makes the weight land on it exactly, which the equality test below
      // relies on.
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
      if (s.weight == s.targetWeight)
        s.fadeSpeed = 0.0f;
    }
  }
  if (!any)
    return;
  // Must come before the loop that stops clips: ApplyPose skips stopped ones, so a Once clip's
  // last pose would be lost.
  ApplyPose();
  for (State& s : states_) {
    if (!s.playing)
      continue;
    const bool ended = s.clip->wrapMode == WrapMode::Once && s.time >= s.clip->length;
    // The target weight is tested too, since a clip just starting to fade in may also have weight
    // 0.
    const bool fadedOut = s.targetWeight == 0.0f && s.weight <= 0.0f;
    if (ended || fadedOut) {
      s.playing = false;
      s.weight = s.targetWeight = 0.0f;
      s.time = 0.0f;
    }
  }
  for (const Due& d : due)
    Object().SendMessage(d.operation, std::string(d.argument));
}

void Animation::ApplyClip(const AnimationClip& clip, float time) {
  for (const AnimTrack& track : clip.tracks)
    if (SceneObject* target = ResolvePath(Object(), track.path))
      Write(*target, track.property, track.Evaluate(time).v);
}

void Animation::ApplyPose() {
  int live = 0;
  const State* single = nullptr;
  for (const State& s : states_)
    if (s.playing && s.weight > 0.0f) {
      ++live;
      single = &s;
    }
  if (live == 0)
    return;
  // The weight is not needed for a lone clip, as dividing by it would cancel it out anyway.
  if (live == 1) {
    ApplyClip(*single->clip, single->clip->WrapTime(single->time));
    return;
  }
  std::vector<Blend> blends;
  for (const State& s : states_) {
    if (!s.playing || s.weight <= 0.0f)
      continue;
    const float t = s.clip->WrapTime(s.time);
    for (const AnimTrack& track : s.clip->tracks) {
      SceneObject* target = ResolvePath(Object(), track.path);
      if (!target)
        continue;
      const AnimKey k = track.Evaluate(t);
      // One entry per target and property, shared by all clips that animate the pair.
      auto it = std::find_if(blends.begin(), blends.end(), [&](const Blend& b) {
        return b.target == target && b.property == track.property;
      });
      if (it == blends.end()) {
        blends.push_back({target, track.property, {0, 0, 0, 0}, 0.0f});
        it = blends.end() - 1;
      }
      for (int i = 0; i < 4; ++i)
        it->sum[i] += k.v[i] * s.weight;
      // Only clips with a track for this pair count, so a property that one clip animates alone
      // keeps its full value during a fade.
      it->weight += s.weight;
    }
  }
  // Weights 0.2 and 0.6 with values 0 and 4 give 2.4 / 0.8 = 3. The divisor is above 0, since only
  // states with positive weight made entries.
  for (const Blend& b : blends) {
    float v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = b.sum[i] / b.weight;
    Write(*b.target, b.property, v);
  }
}

} // namespace engine
