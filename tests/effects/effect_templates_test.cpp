/*
 * Builds the whole game scene and looks into its catalogue, reached through
 * ContentAssistant::main, for the bolt and bubble templates and for the components and clips they
 * carry. Presence is asserted before the templates are fetched with at(), which throws on a
 * missing key, and pointers that are read further are asserted first.
 */
#include "content/scene_builder.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"
#include "game/chips/effects/lightning.hpp"
#include "game/board/score_bubble.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chipfall;

TEST(EffectTemplates, TheGamesSceneCarriesTheBoltAndTheBubble) {
  engine::Runtime rt;
  rt.log.SetEcho(false);
  content::BuildScene(rt.scene);
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(catalogue->Contains("Lightning"));
  ASSERT_TRUE(catalogue->Contains("ScoreBubble"));
  ASSERT_TRUE(catalogue->Contains("SimpleChipRed")) << "the board's templates are still there";

  engine::SceneObject* bolt = catalogue->content.at("Lightning").Get();
  EXPECT_NE(bolt->GetComponent<Lightning>(), nullptr);
  EXPECT_NE(bolt->GetComponent<engine::LineRenderer>(), nullptr);
  const auto* boltAnimation = bolt->GetComponent<engine::Animation>();
  ASSERT_NE(boltAnimation, nullptr);
  EXPECT_NE(boltAnimation->GetClip(Lightning::kFadeOutClip), nullptr);
  EXPECT_FALSE(boltAnimation->playAutomatically) << "the fade plays only when an end is gone";

  engine::SceneObject* bubble = catalogue->content.at("ScoreBubble").Get();
  EXPECT_NE(bubble->GetComponent<ScoreBubble>(), nullptr);
  EXPECT_NE(bubble->GetComponentInChildren<engine::Text>(true), nullptr);
  const auto* bubbleAnimation = bubble->GetComponent<engine::Animation>();
  ASSERT_NE(bubbleAnimation, nullptr);
  // Nothing in these tests starts the bubble's clip by hand, so it has to begin by itself, unlike
  // the bolt's fade.
  EXPECT_TRUE(bubbleAnimation->playAutomatically);
  // An assert, because the wrap mode is read through this pointer on the next line.
  ASSERT_NE(bubbleAnimation->DefaultClip(), nullptr);
  EXPECT_EQ(bubbleAnimation->DefaultClip()->wrapMode, engine::WrapMode::Once) << "the bubble must end";
}

} // namespace
