#include "game/chips/effects/lightning.hpp"

#include "engine/render/animation.hpp"
#include "engine/runtime.hpp"
#include "game/board/template_copy.hpp"

#include <algorithm>

namespace chipfall {

Lightning* Lightning::CreateLightning(int32_t bend, engine::SceneObject* start, engine::SceneObject* end,
                                      engine::Color color) {
  engine::SceneObject* copy = effects::CopyOfTemplate("Lightning");
  if (!copy)
    return nullptr;
  Lightning* bolt = copy->GetComponent<Lightning>();
  if (!bolt)
    return nullptr;
  bolt->bend = bend;
  bolt->start = start;
  bolt->end = end;
  bolt->color = color;
  return bolt;
}

void Lightning::OnStart() {
  // A negative count would leave the line without its two ends.
  bend = std::max<int32_t>(bend, 0);
  line = Object().GetComponent<engine::LineRenderer>();
  bendPoint.assign(static_cast<size_t>(bend), engine::Vec3{});
  if (engine::LineRenderer* l = line.Get()) {
    l->SetColor(color);
    l->SetPositionCount(bend + 2);
    l->SetSortingLayer(sortingLayer);
    l->sortingOrder = sortingOrder;
    baseWidth_ = l->startWidth;
  }
}

bool Lightning::EndsPresent() const {
  const engine::SceneObject* s = start.Get();
  const engine::SceneObject* e = end.Get();
  return s && e && s->ActiveInHierarchy() && e->ActiveInHierarchy();
}

void Lightning::OnUpdate() {
  if (!EndsPresent())
    StartRoutine(FadeOut());
  if (!destroing) {
    // While fading the last ends stay in use: the bolt stays where its ends vanished.
    a = start->Position();
    b = end->Position();
  }
  distance = engine::Vec3::Distance(a, b);
  // `bend` is a public field: one changed after the first frame must not read past the
  // offsets.
  bend = std::max<int32_t>(bend, 0);
  bendPoint.resize(static_cast<size_t>(bend));

  const float now = static_cast<float>(World().time.time);
  if (frequency > 0.0f && now > lastTime + 1.0f / frequency) {
    lastTime = now;
    engine::Random& random = World().random;
    for (engine::Vec3& offset : bendPoint) {
      const float x = (2.0f * random.Value() - 1.0f) * 0.1f * distance;
      const float y = (2.0f * random.Value() - 1.0f) * 0.1f * distance;
      offset = {x, y, 0.0f};
    }
  }

  engine::LineRenderer* l = line.Get();
  if (!l)
    return;
  l->SetPositionCount(bend + 2);
  l->SetPosition(0, a);
  for (int32_t k = 1; k <= bend; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(bend + 1);
    l->SetPosition(k, a + (b - a) * t + bendPoint[static_cast<size_t>(k - 1)]);
  }
  l->SetPosition(bend + 1, b);
  ApplyScale();
}

void Lightning::ApplyScale() {
  engine::LineRenderer* l = line.Get();
  if (!l)
    return;
  const float s = std::clamp(Object().LossyScale().x, 0.0f, 1.0f);
  l->SetWidth(baseWidth_ * s);
  engine::Color c = color;
  c.a *= s;
  l->SetColor(c);
}

engine::Routine Lightning::FadeOut() {
  if (destroing)
    co_return;
  destroing = true;
  engine::Animation* animation = Object().GetComponent<engine::Animation>();
  if (animation)
    animation->Play(kFadeOutClip);
  // The routine belongs to this bolt: destroying the bolt ends it, so `this` and its
  // components stay valid at every resumption.
  while (animation && animation->IsPlaying(kFadeOutClip))
    co_await engine::NextFrame{};
  World().scene.Destroy(&Object());
}

} // namespace chipfall
