/*
 * Follows a chip's score from Chip::SetScore, through the bubble made from the catalogue's
 * template, to the number drawn in the world. The session's score and the new bubble can be
 * checked right after the call, but the label's text and colour are read only after a Step. Each
 * case builds its own World, so scores and bubbles do not carry over.
 */
#include "effect_fixture.hpp"

#include "content/templates/board_templates.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_list.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/chip.hpp"
#include "game/board/score_bubble.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effectstest {
namespace {

// Tests that index the result rely on the bubbles coming in the order they were made.
std::vector<ScoreBubble*> Bubbles(World& w) { return w.rt.scene.FindObjectsOfType<ScoreBubble>(); }

// Dereferences the label unchecked, so step the world once before calling it.
const engine::Text& TextOf(const ScoreBubble& bubble) { return *bubble.text.Get(); }

TEST(ScoreBubble, ShowsTheScoreInTheColourOfItsId) {
  struct Case {
    int id;
    engine::Color colour;
  };
  const Case cases[] = {
      {0, {1.0f, 0.3f, 0.3f, 1.0f}}, {1, {0.3f, 1.0f, 0.3f, 1.0f}}, {2, {0.3f, 0.8f, 1.0f, 1.0f}},
      {3, {1.0f, 1.0f, 0.3f, 1.0f}}, {4, {1.0f, 0.3f, 1.0f, 1.0f}}, {5, {1.0f, 0.6f, 0.3f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    World w;
    engine::SceneObject* chip = w.Object("Chip", {0.7f, -1.4f, 0.0f});
    // The score varies with the id, so id 0 shows "8" and id 3 shows "11"; a fixed text would
    // fail.
    ScoreBubble* bubble = ScoreBubble::Bubbling(8 + c.id, *chip, c.id);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->colorID, c.id);
    EXPECT_EQ(bubble->score, 8 + c.id);
    EXPECT_EQ(bubble->Object().Position(), chip->Position());
    w.Step();
    ASSERT_TRUE(bubble->text);
    EXPECT_EQ(TextOf(*bubble).text, std::to_string(8 + c.id));
    // Alpha is left out of the comparison because the clip fades it.
    const engine::Color shown = TextOf(*bubble).color;
    EXPECT_FLOAT_EQ(shown.r, c.colour.r);
    EXPECT_FLOAT_EQ(shown.g, c.colour.g);
    EXPECT_FLOAT_EQ(shown.b, c.colour.b);
  }
}

TEST(ScoreBubble, AnIdOffTheTableKeepsTheTemplatesColour) {
  World w;
  // Read from the template itself, inactive objects included, so a change of the template's colour
  // needs no change here.
  const engine::Color templateColour =
      w.catalogue->content.at("ScoreBubble")->GetComponentInChildren<engine::Text>(true)->color;
  // One below the table of ids 0 to 5, one just past its end and one far beyond it.
  for (int id : {-1, 6, 1000}) {
    ScoreBubble* bubble = ScoreBubble::Bubbling(3, *w.Object("Chip"), id);
    w.Step();
    EXPECT_EQ(TextOf(*bubble).text, "3");
    EXPECT_EQ(TextOf(*bubble).color.r, templateColour.r) << id;
    EXPECT_EQ(TextOf(*bubble).color.g, templateColour.g) << id;
  }
}

TEST(ScoreBubble, LivesExactlyAsLongAsItsClip) {
  World w;
  // A Ref turns false when its object is destroyed, which ends the loop; a raw pointer would
  // dangle.
  engine::Ref<engine::SceneObject> bubble = &ScoreBubble::Bubbling(5, *w.Object("Chip"), 0)->Object();
  const engine::Vec3 labelStart = bubble->FindChild("Label")->LocalPosition();
  int frames = 0;
  // The cap makes a bubble that never goes away fail the check below instead of looping forever.
  while (bubble && frames < 600) {
    w.Step();
    ++frames;
    if (frames == 44) {
      const engine::SceneObject* label = bubble->FindChild("Label");
      EXPECT_LT(label->GetComponent<engine::Text>()->color.a, 1.0f) << "the number fades";
      EXPECT_LT(label->FindChild("Back")->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f)
          << "its backing fades with it";
    }
    // The clip moves the Label child and not the root, so the rise shows in the local position
    // while the root stays at the origin, where the chip stands.
    if (frames == 20) {
      EXPECT_GT(bubble->FindChild("Label")->LocalPosition().y, labelStart.y) << "the number rises";
      EXPECT_EQ(bubble->Position(), engine::Vec3{}) << "the bubble itself stays at the chip";
    }
  }
  EXPECT_FALSE(bubble);
  ExpectGoneAfterItsClip(frames, content::kScoreBubbleLifetime);
}

TEST(ScoreBubble, IsDrawnAsWorldText) {
  World w;
  w.Object("Camera")->AddComponent<engine::Camera>();
  ScoreBubble::Bubbling(8, *w.Object("Chip"), 1);
  // The label must have its text before the render list is built.
  w.Step();
  engine::RenderList list;
  engine::BuildRenderList(w.rt.scene, 600, 600, list);
  ASSERT_EQ(list.Count(engine::DrawKind::Text), 1);
  // The number is the last command, drawn after its backing sprite and so on top of it.
  const engine::DrawCommand& text = list.commands.back();
  EXPECT_EQ(text.text, "8");
  EXPECT_FALSE(text.ui);
  EXPECT_EQ(text.layer, engine::kLayerEffects);
  EXPECT_FLOAT_EQ(text.color.g, 1.0f);
}

// A scored chip: a Chip component of a colour, standing somewhere on no board.
Chip* ChipOfColour(World& w, int id, engine::Vec3 position = {1.4f, 0.7f, 0.0f}) {
  engine::SceneObject* o = w.Object("Chip", position);
  Chip* chip = o->AddComponent<Chip>();
  // SetScore hands this id to the bubble as its colour, so it must be set before scoring.
  chip->id = id;
  return chip;
}

TEST(ScoreBubble, ScoringAChipShowsItsPointsAtTheChip) {
  struct Case {
    float s;
    int points;
  };
  // 0.5 for a bomb's hit, 1 for a colour bomb's, 2^(n-3)/n for each chip of a match of n.
  for (const Case c : {Case{0.5f, 5}, Case{1.0f, 10}, Case{1.0f / 3.0f, 3}, Case{0.25f, 2}, Case{0.8f, 8}}) {
    SCOPED_TRACE(c.s);
    World w;
    Chip* chip = ChipOfColour(w, 1);
    chip->SetScore(c.s);
    // Points are ten times s with the fraction dropped: a match of five gives 4/5 = 0.8 and so 8
    // points, 1/3 gives 3, and 0.25 gives 2, not 3.
    EXPECT_EQ(w.session->score(), c.points);
    const std::vector<ScoreBubble*> bubbles = Bubbles(w);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->score, c.points);
    EXPECT_EQ(bubbles[0]->colorID, 1);
    EXPECT_EQ(bubbles[0]->Object().Position(), chip->Object().Position());
    w.Step();
    EXPECT_EQ(TextOf(*bubbles[0]).text, std::to_string(c.points));
    EXPECT_FLOAT_EQ(TextOf(*bubbles[0]).color.g, 1.0f);
  }
}

TEST(ScoreBubble, EachScoredChipGetsItsOwnBubble) {
  World w;
  Chip* red = ChipOfColour(w, 0, {0, 0, 0});
  Chip* orange = ChipOfColour(w, 5, {0.7f, 0, 0});
  red->SetScore(0.5f);
  orange->SetScore(1.0f);
  // The second hit on the same chip makes a third bubble instead of changing the first, and the
  // total is 5 + 10 + 5 = 20.
  red->SetScore(0.5f);
  EXPECT_EQ(w.session->score(), 20);
  const std::vector<ScoreBubble*> bubbles = Bubbles(w);
  ASSERT_EQ(bubbles.size(), 3u);
  EXPECT_EQ(bubbles[1]->colorID, 5);
  EXPECT_EQ(bubbles[1]->score, 10);
}

TEST(ScoreBubble, ChipsWithoutAColourScoreNothingAndShowNothing) {
  for (int id : {-1, 6, 42}) {
    World w;
    // The chip itself turns these ids away. Calling Bubbling directly with such an id still shows
    // a number, in the template's colour.
    ChipOfColour(w, id)->SetScore(1.0f);
    EXPECT_EQ(w.session->score(), 0) << id;
    EXPECT_TRUE(Bubbles(w).empty()) << id;
  }
}

TEST(ScoreBubble, AMissingTemplateLeavesTheScoreStanding) {
  World w(5, /*templates=*/false);
  // Must be listening before the chip scores, as the warning comes during that call.
  engine::LogCapture log(w.rt.log);
  Chip* chip = ChipOfColour(w, 2);
  EXPECT_NO_THROW(chip->SetScore(0.5f));
  EXPECT_EQ(w.session->score(), 5);
  EXPECT_TRUE(Bubbles(w).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ScoreBubble"));

  // With no catalogue at all the chip still scores.
  ContentAssistant::main = nullptr;
  EXPECT_NO_THROW(chip->SetScore(1.0f));
  // The 5 points from before plus 10 for this hit.
  EXPECT_EQ(w.session->score(), 15);
  EXPECT_TRUE(Bubbles(w).empty());
}

TEST(ScoreBubble, ABoardChipScoredByItsTemplateBubblesInItsColour) {
  World w;
  // The catalogue already read its list; a second one with both sets stands in for the
  // game's scene.
  engine::SceneObject* full = w.rt.scene.CreateObject("FullContent");
  // The catalogue reads its list on waking, so both sets are registered while it is inactive.
  full->SetActive(false);
  auto* catalogue = full->AddComponent<ContentAssistant>();
  content::RegisterBoardTemplates(*catalogue);
  content::RegisterEffectTemplates(*catalogue);
  full->SetActive(true);
  // The catalogue woken last replaces the World's own as main, the one that scoring looks up.
  ASSERT_EQ(ContentAssistant::main.Get(), catalogue);

  Chip* chip = catalogue->GetItem<Chip>("SimpleChipYellow", {0.35f, 0.35f, 0.0f});
  ASSERT_NE(chip, nullptr);
  chip->SetScore(0.5f);
  const std::vector<ScoreBubble*> bubbles = Bubbles(w);
  ASSERT_EQ(bubbles.size(), 1u);
  w.Step();
  EXPECT_EQ(TextOf(*bubbles[0]).text, "5");
  // This id comes from the chip's template and is not set by the test, so it ties the yellow chip
  // to entry 3 of the colour table, whose blue is 0.3.
  EXPECT_EQ(bubbles[0]->colorID, 3);
  EXPECT_FLOAT_EQ(TextOf(*bubbles[0]).color.b, 0.3f);
}

} // namespace
} // namespace effectstest
