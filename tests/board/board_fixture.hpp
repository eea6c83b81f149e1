/*
 * Prepares the board tests: a test shapes the profile, then Build turns it into a board through
 * the scene's field assistant. Size and chip count are read at that moment, so changes made later
 * need another Build.
 */
#pragma once

#include "content/scene_builder.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/level/level_profile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace chipfall::testing {

// A fresh runtime with the game's scene, and a profile to shape before Build().
class BoardTest : public ::testing::Test {
protected:
  engine::Runtime runtime{42};
  std::shared_ptr<LevelProfile> profile = std::make_shared<LevelProfile>();

  BoardTest() {
    runtime.log.SetEcho(false);
    content::BuildScene(runtime.scene);
  }
  // The current level is static and would otherwise outlive the test and leak into the next one.
  ~BoardTest() override { LevelProfile::main.reset(); }

  FieldAssistant& Board() { return *FieldAssistant::main.Get(); }

  void Size(int w, int h) {
    profile->width = w;
    profile->height = h;
  }
  void Build() {
    // Has to come before CreateField, which builds from the current level.
    LevelProfile::main = profile;
    Field field(profile->width, profile->height);
    field.chipCount = profile->chipCount;
    Board().CreateField(std::move(field));
  }
};

inline void ExpectAt(engine::Vec3 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
  EXPECT_NEAR(actual.z, 0.0f, 1e-4f);
}

} // namespace chipfall::testing
