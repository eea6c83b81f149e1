/*
 * Checks which object a world point hits when colliders overlap, and how a collider's shape
 * follows its object's transform. The first tests share a small board of a cell with a chip on it;
 * the others build single shapes in a Runtime of their own. The points are chosen close to a
 * shape's edge, so a wrong scale, rotation or order changes the answer.
 */
#include "engine/render/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A cell with a box collider and a chip on top of it with a circle collider, like the board.
struct Board {
  Runtime rt;
  SceneObject* cell = nullptr;
  SceneObject* chip = nullptr;
  Board() {
    cell = rt.scene.CreateObject("Slot_0x0");
    cell->SetPosition({1.0f, 1.0f, 0.0f});
    cell->AddComponent<BoxCollider2D>(Vec2{0.7f, 0.7f});
    chip = rt.scene.CreateObject("Chip_Red", cell);
    chip->AddComponent<CircleCollider2D>(0.3f);
  }
};

TEST(Physics2D, PointOverChipFindsTheChipNotTheCell) {
  Board b;
  // About 0.14 from the common centre (1, 1), inside both the circle of 0.3 and the box's half
  // side of 0.35. The corner point below is about 0.45 away, so only the box holds it.
  EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 1.1f}), b.chip);
  // In the cell's corner, outside the chip's circle.
  EXPECT_EQ(Physics2D::OverlapPoint({1.32f, 1.32f}), b.cell);
  EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 3.0f}), nullptr);
  const auto all = Physics2D::OverlapPointAll({1.0f, 1.0f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b.chip);
  EXPECT_EQ(all[1], b.cell);
}

TEST(Physics2D, InactiveDisabledAndCollapsedCollidersAreIgnored) {
  Board b;
  b.chip->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), b.cell);
  // Undone before the next step, so that the disabled collider alone is put to the test.
  b.chip->SetActive(true);
  b.chip->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), b.cell);
  b.chip->GetComponent<Collider2D>()->SetEnabled(true);
  // A chip shrunk to nothing (its crush clip) must not catch presses anywhere.
  b.chip->SetLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), b.cell);
  EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 5.0f}), nullptr);
  b.cell->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), nullptr);
}

TEST(Physics2D, ShapesFollowScaleRotationAndOffset) {
  Runtime rt;
  auto* o = rt.scene.CreateObject("Box");
  auto* box = o->AddComponent<BoxCollider2D>(Vec2{2.0f, 0.5f});
  // The half sides are 1 and 0.25, so after the turn the box reaches 1 upwards and only 0.25
  // sideways.
  o->SetLocalRotation(90.0f); // now tall and thin
  EXPECT_TRUE(box->OverlapPoint({0.0f, 0.9f}));
  EXPECT_FALSE(box->OverlapPoint({0.9f, 0.0f}));
  o->SetLocalRotation(0.0f);
  o->SetLocalScale({2.0f, 2.0f, 1.0f});
  EXPECT_TRUE(box->OverlapPoint({1.9f, 0.0f}));
  EXPECT_FALSE(box->OverlapPoint({2.1f, 0.0f}));
  auto* c = rt.scene.CreateObject("Circle")->AddComponent<CircleCollider2D>(0.5f);
  // The circle now spans x from 2.5 to 3.5 and no longer covers its object's own origin.
  c->offset = {3.0f, 0.0f};
  EXPECT_TRUE(c->OverlapPoint({3.4f, 0.0f}));
  EXPECT_FALSE(c->OverlapPoint({0.0f, 0.0f}));
}

TEST(Physics2D, DrawnOnTopWinsOverCreationOrder) {
  Runtime rt;
  auto* upper = rt.scene.CreateObject("Upper");
  upper->AddComponent<CircleCollider2D>(1.0f);
  // Upper is created first, so here only the sorting layer can put it on top.
  upper->AddComponent<SpriteRenderer>()->sortingLayer = kLayerEffects;
  auto* lower = rt.scene.CreateObject("Lower");
  lower->AddComponent<CircleCollider2D>(1.0f);
  lower->AddComponent<SpriteRenderer>()->sortingLayer = kLayerChips;
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), upper);
  lower->GetComponent<SpriteRenderer>()->sortingLayer = kLayerEffects;
  lower->GetComponent<SpriteRenderer>()->sortingOrder = 1;
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), lower);
}

} // namespace
