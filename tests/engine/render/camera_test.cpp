/*
 * Checks how an orthographic camera maps screen pixels to world units and back, and which camera
 * counts as the main one. Each test builds its own Runtime, so screen size, scene and cameras
 * start fresh. The parameterised test first ties the centre and two corners to known world points
 * and only then does the round trip, since two conversions wrong in opposite ways would still
 * cancel out.
 */
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ScreenCase {
  int w;
  int h;
  float size;
  Vec3 eye;
};

class CameraScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreens, ScreenToWorldAndBackRoundTrip) {
  const ScreenCase c = GetParam();
  Runtime rt;
  rt.input.SetScreenSize(c.w, c.h);
  auto* o = rt.scene.CreateObject("Camera");
  o->SetPosition(c.eye);
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = c.size;

  // The screen centre looks at the camera; the height spans 2 × size world units.
  const Vec3 centre = cam->ScreenToWorld({c.w * 0.5f, c.h * 0.5f});
  EXPECT_NEAR(centre.x, c.eye.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.eye.y, 1e-4f);
  EXPECT_FLOAT_EQ(centre.z, c.eye.z);
  const Vec3 corner = cam->ScreenToWorld({0.0f, 0.0f});
  // Width follows the height by the aspect ratio: 540 × 960 at size 5 gives 5 × 540 / 960 = 2.8125
  // units on each side. Starting from the float keeps the division out of integers.
  const float halfWidth = c.size * c.w / c.h;
  EXPECT_NEAR(corner.x, c.eye.x - halfWidth, 1e-4f);
  EXPECT_NEAR(corner.y, c.eye.y - c.size, 1e-4f);
  const Vec3 top = cam->ScreenToWorld({static_cast<float>(c.w), static_cast<float>(c.h)});
  EXPECT_NEAR(top.x, c.eye.x + halfWidth, 1e-4f);
  EXPECT_NEAR(top.y, c.eye.y + c.size, 1e-4f);

  for (Vec2 p : {Vec2{13.0f, 27.0f}, Vec2{c.w * 0.9f, c.h * 0.1f}, Vec2{c.w * 0.3f, c.h * 0.77f}}) {
    const Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), c.h / (2.0f * c.size));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreens,
                         ::testing::Values(ScreenCase{540, 960, 5.0f, {0, 0, -10}},
                                           ScreenCase{1080, 1920, 5.92f, {0, 7, -10}},
                                           ScreenCase{1920, 1080, 2.0f, {-3.5f, 1.25f, -10}},
                                           ScreenCase{333, 1000, 0.7f, {0.35f, -0.35f, 0}}));

TEST(Camera, MainIsTheFirstLiveCamera) {
  Runtime rt;
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* a = rt.scene.CreateObject("A")->AddComponent<Camera>();
  auto* b = rt.scene.CreateObject("B")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), a);
  // A disabled component and an inactive object each take their camera out of the search.
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), b);
  b->Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
