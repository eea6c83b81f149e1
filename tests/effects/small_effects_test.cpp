/*
 * Puts three small components on plain objects and steps the world to see what they do.
 * ParticleEffect passes its sorting on to the particle system and can remove the whole object once
 * the particles are spent. RandomSprite picks a picture with the runtime's random and then removes
 * only itself. ChipAnimationEvent turns a message, sent by a clip or by hand, into a change of
 * clip. Fields are filled in after AddComponent, so the components may read them only later, at
 * activation or in the first step.
 */
#include "effect_fixture.hpp"

#include "engine/render/animation.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/chips/effects/chip_animation_event.hpp"
#include "game/chips/effects/particle_effect.hpp"
#include "game/chips/effects/random_sprite.hpp"
#include "game/level/messages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace effectstest {
namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::WrapMode;

// ---- ParticleEffect ----

engine::SceneObject* Sparks(World& w, float duration, float lifetime, bool kill) {
  engine::SceneObject* o = w.Object("Sparks");
  o->SetActive(false); // set up before it plays
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->duration = duration;
  // Particles live between half the given time and all of it. The removal is measured against the
  // longer bound.
  ps->startLifetimeMin = lifetime * 0.5f;
  ps->startLifetimeMax = lifetime;
  auto* effect = o->AddComponent<ParticleEffect>();
  effect->sortingLayer = "Foreground";
  effect->sortingOrder = 7;
  effect->killAfterLifetime = kill;
  o->SetActive(true);
  return o;
}

TEST(ParticleEffect, TakesItsSystemAndSetsItsDrawingPlace) {
  World w;
  engine::SceneObject* o = Sparks(w, 0.5f, 0.4f, true);
  w.Step();
  auto* effect = o->GetComponent<ParticleEffect>();
  ASSERT_TRUE(effect->ps);
  EXPECT_EQ(effect->ps->sortingLayer, engine::kLayerForeground);
  EXPECT_EQ(effect->ps->sortingOrder, 7);
}

TEST(ParticleEffect, RemovesItsObjectAfterDurationPlusLifetime) {
  struct Case {
    float duration;
    float lifetime;
  };
  // A duration of zero is a case of its own: the object then stays for the particles' lifetime
  // alone.
  for (const Case c : {Case{0.5f, 0.4f}, Case{1.0f, 1.0f}, Case{0.0f, 0.3f}}) {
    SCOPED_TRACE(c.duration);
    World w;
    engine::Ref<engine::SceneObject> o = Sparks(w, c.duration, c.lifetime, true);
    const float total = c.duration + c.lifetime;
    // Stops about two frames short of the total, for example 0.5 + 0.4 = 0.9 seconds, and the four
    // frames that follow carry it past that point.
    w.Step(static_cast<int>(total / engine::Runtime::kFixedFrameTime) - 2);
    EXPECT_TRUE(o) << "removed before its particles were spent";
    w.Step(4);
    EXPECT_FALSE(o);
  }
}

TEST(ParticleEffect, StaysWhenNotAskedToKill) {
  World w;
  engine::Ref<engine::SceneObject> o = Sparks(w, 0.2f, 0.2f, false);
  // Duration and lifetime together are 0.4 seconds, so 3 seconds leave ample room for a removal
  // that must not come.
  w.Step(World::FramesFor(3.0f));
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->GetComponent<engine::ParticleSystem>()->IsAlive()) << "its particles are spent";
}

TEST(ParticleEffect, KillWaitsOnScaledTime) {
  World w;
  engine::Ref<engine::SceneObject> o = Sparks(w, 0.2f, 0.2f, true);
  // One frame at normal speed gets the wait going before time is stopped.
  w.Step();
  w.rt.time.timeScale = 0.0f;
  // Two seconds of frames are five times the wait of 0.4 seconds, so a wait on real time would
  // have ended here.
  w.Step(World::FramesFor(2.0f));
  EXPECT_TRUE(o) << "the game is paused";
  w.rt.time.timeScale = 1.0f;
  w.Step(World::FramesFor(0.5f));
  EXPECT_FALSE(o);
}

// ---- RandomSprite ----

std::vector<engine::SpritePtr> Pictures(int n) {
  // Each sprite is an object of its own, so a choice can be recognised by comparing pointers.
  std::vector<engine::SpritePtr> out;
  for (int i = 0; i < n; ++i)
    out.push_back(engine::Sprite::Create(engine::Texture::Create(4, 4, "pic" + std::to_string(i))));
  return out;
}

// Makes `count` objects carrying the pictures, steps one frame and returns the index
// each one chose.
std::vector<int> Choices(uint64_t seed, int count, const std::vector<engine::SpritePtr>& pictures) {
  World w(seed);
  std::vector<engine::SpriteRenderer*> renderers;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = w.Object("Debris");
    renderers.push_back(o->AddComponent<engine::SpriteRenderer>());
    // The list arrives after the component has been added, so the choice has to wait for the first
    // step.
    o->AddComponent<RandomSprite>()->sprites = pictures;
  }
  w.Step();
  std::vector<int> out;
  for (engine::SpriteRenderer* r : renderers) {
    // Stays -1 when the renderer shows none of the pictures, which no expected draw can equal.
    int index = -1;
    for (size_t k = 0; k < pictures.size(); ++k)
      if (r->sprite == pictures[k])
        index = static_cast<int>(k);
    out.push_back(index);
    // Only the component goes. The object and its renderer remain, so the stored pointers can
    // still be used.
    EXPECT_EQ(r->Object().GetComponent<RandomSprite>(), nullptr) << "it removes itself once it has chosen";
  }
  return out;
}

TEST(RandomSprite, ChoosesFromItsListWithTheSeededRandom) {
  const std::vector<engine::SpritePtr> pictures = Pictures(4);
  const std::vector<int> chosen = Choices(21, 40, pictures);
  // The draws are the runtime's random, one per object in creation order.
  engine::Random expected(21);
  for (int index : chosen)
    EXPECT_EQ(index, expected.Range(0, 4));
  EXPECT_EQ(Choices(21, 40, pictures), chosen) << "the same seed chooses the same";
  EXPECT_NE(Choices(22, 40, pictures), chosen);
  const std::set<int> distinct(chosen.begin(), chosen.end());
  EXPECT_EQ(distinct.size(), 4u) << "every picture can come up";
}

TEST(RandomSprite, FromATemplateEveryCopyChoosesAgain) {
  World w(3);
  const std::vector<engine::SpritePtr> pictures = Pictures(3);
  engine::SceneObject* t = w.rt.scene.CreateTemplate("Debris");
  // The template begins with the first picture, so copies that did not choose would all show that
  // one.
  t->AddComponent<engine::SpriteRenderer>(pictures[0]);
  t->AddComponent<RandomSprite>()->sprites = pictures;
  std::vector<engine::SpriteRenderer*> copies;
  for (int i = 0; i < 12; ++i)
    copies.push_back(w.rt.scene.Instantiate(*t)->GetComponent<engine::SpriteRenderer>());
  w.Step();
  std::set<const engine::Sprite*> seen;
  for (auto* r : copies)
    seen.insert(r->sprite.get());
  // Asks for more than one picture and not for all three, since twelve draws need not hit each of
  // them.
  EXPECT_GT(seen.size(), 1u);
  EXPECT_NE(t->GetComponent<RandomSprite>(), nullptr) << "the template keeps its component";
}

TEST(RandomSprite, WithNoPicturesKeepsTheSpriteAndStillGoes) {
  World w;
  engine::SceneObject* o = w.Object("Plain");
  const engine::SpritePtr own = Pictures(1).front();
  o->AddComponent<engine::SpriteRenderer>(own);
  o->AddComponent<RandomSprite>();
  engine::SceneObject* bare = w.Object("NoRenderer");
  // Pictures but no renderer to show them: the component must cope with that and still remove
  // itself.
  bare->AddComponent<RandomSprite>()->sprites = Pictures(2);
  w.Step();
  EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite, own);
  EXPECT_EQ(o->GetComponent<RandomSprite>(), nullptr);
  EXPECT_EQ(bare->GetComponent<RandomSprite>(), nullptr);
}

// ---- ChipAnimationEvent ----

engine::AnimationClipPtr Clip(const std::string& name, float length, WrapMode wrap, float scale) {
  // Both keys hold the same scale, so the object's scale tells which clip drives it, and a value
  // in between shows a blend.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrapMode = wrap;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0.0f, engine::Vec3{scale, scale, 1.0f})
      .Key(length, engine::Vec3{scale, scale, 1.0f});
  return clip;
}

TEST(ChipAnimationEvent, AClipEventCrossFadesToTheNamedClip) {
  World w;
  engine::SceneObject* o = w.Object("Chip");
  auto* animation = o->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  // A copy of its own, to which the event can be added before the clip is handed over.
  auto idle = std::make_shared<AnimationClip>(*Clip("Idle", 1.0f, WrapMode::Loop, 1.0f));
  idle->AddEvent(0.5f, messages::kPlayAnimation, "Bump");
  animation->AddClip(idle);
  animation->AddClip(Clip("Bump", 2.0f, WrapMode::Loop, 2.0f));
  o->AddComponent<ChipAnimationEvent>();
  animation->Play("Idle");

  // FramesFor adds one spare frame, so two fewer ends just short of the event at 0.5 seconds. The
  // three frames after that go past it.
  w.Step(World::FramesFor(0.5f) - 2);
  EXPECT_FALSE(animation->IsPlaying("Bump")) << "switched before the event's time";
  w.Step(3);
  ASSERT_TRUE(animation->IsPlaying("Bump")) << "the event did not switch the clip";
  EXPECT_TRUE(animation->IsPlaying("Idle")) << "a cross-fade, not a cut";
  w.Step(3);
  const float blended = o->LocalScale().x;
  // Idle holds scale 1 and Bump holds scale 2, so anything strictly between means that both clips
  // have a share in the pose.
  EXPECT_GT(blended, 1.0f);
  EXPECT_LT(blended, 2.0f);

  // Enough frames for the entire fade, although part of it has already run. After it Bump alone
  // sets the scale.
  w.Step(World::FramesFor(ChipAnimationEvent::kFadeLength));
  EXPECT_FALSE(animation->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(o->LocalScale().x, 2.0f);
}

TEST(ChipAnimationEvent, AnswersThePlayAnimationMessageOnly) {
  World w;
  engine::SceneObject* o = w.Object("Chip");
  auto* animation = o->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(Clip("Idle", 1.0f, WrapMode::Loop, 1.0f));
  animation->AddClip(Clip("Bump", 1.0f, WrapMode::Loop, 2.0f));
  o->AddComponent<ChipAnimationEvent>();

  // One component answered the message.
  EXPECT_EQ(o->SendMessage(messages::kPlayAnimation, std::string("Bump")), 1);
  EXPECT_TRUE(animation->IsPlaying("Bump")) << "with nothing playing it starts at once";
  // No step has run since the message, so the new clip's pose must be applied at once.
  EXPECT_FLOAT_EQ(o->LocalScale().x, 2.0f);

  animation->Stop();
  // A number, an unknown name and no value at all: none of them may throw or start a clip.
  o->SendMessage(messages::kPlayAnimation, 7); // not a clip name
  o->SendMessage(messages::kPlayAnimation, std::string("NoSuchClip"));
  o->SendMessage(messages::kPlayAnimation);
  EXPECT_FALSE(animation->IsPlaying());
}

TEST(ChipAnimationEvent, WithoutAnAnimationNothingHappens) {
  World w;
  engine::SceneObject* o = w.Object("Plain");
  auto* event = o->AddComponent<ChipAnimationEvent>();
  EXPECT_NO_THROW(event->PlayAnimation("Bump"));
  // The message still counts as answered, though there is no clip to play.
  EXPECT_EQ(o->SendMessage(messages::kPlayAnimation, std::string("Bump")), 1);
}

} // namespace
} // namespace effectstest
