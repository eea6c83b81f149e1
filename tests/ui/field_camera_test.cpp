/*
 * Checks the camera's move between the menu view and the board view, the zoom and position chosen
 * for a board, and the backdrop's scaling. Size and fit are tested as plain calculations on static
 * functions. The moves run as routines in a small rig, which holds a runtime, a board description
 * and a camera, and are stepped frame by frame until they end. Showing the board follows the game
 * clock, so pausing stops it, while hiding goes on during a pause. The backdrop tests use a bare
 * runtime with a camera and a background object.
 */
#include "content/art/art_library.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime.hpp"
#include "game/board/field_assistant.hpp"
#include "game/ui/background_scaler.hpp"
#include "game/ui/field_camera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace chipfall {
namespace {

// A camera with the field camera, and a board description of the given size.
class CameraRig {
public:
  // The screen size and the field are set before any move starts, because the board view is worked
  // out from both. The field has dimensions but no cells are built, which is enough for the
  // camera.
  CameraRig(int width, int height, int screenWidth = 540, int screenHeight = 960) {
    rt.log.SetEcho(false);
    rt.input.SetScreenSize(screenWidth, screenHeight);
    board = rt.scene.CreateObject("FieldAssistant")->AddComponent<FieldAssistant>();
    board->field = std::make_shared<Field>(width, height);
    engine::SceneObject* o = rt.scene.CreateObject("Main Camera");
    camera = o->AddComponent<engine::Camera>();
    fc = o->AddComponent<FieldCamera>();
  }
  engine::Vec3 Position() const { return camera->Object().Position(); }
  // Frames until the routine ends (at most ten seconds).
  int RunUntilDone(const engine::RoutineRef& r) {
    // Steps before it looks, so the result is at least 1 even for a routine that is already over.
    // -1 means it was still running after 600 frames, which lets callers test for "ended" with a
    // check above 0.
    for (int i = 1; i <= 600; ++i) {
      rt.Step();
      if (!r.IsRunning())
        return i;
    }
    return -1;
  }

  engine::Runtime rt;
  FieldAssistant* board = nullptr;
  engine::Camera* camera = nullptr;
  FieldCamera* fc = nullptr;
};

TEST(FieldCamera, StartsInTheMenuView) {
  CameraRig rig(8, 8);
  EXPECT_EQ(FieldCamera::main.Get(), rig.fc);
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 7, -10}));
  EXPECT_EQ(rig.camera->orthographicSize, 2.0f);
}

TEST(FieldCamera, TheBoardViewSizeIsTheLargerOfTheWidthAndHeightFits) {
  struct Case {
    int w, h, sw, sh;
    float size;
  } cases[] = {
      {9, 9, 1080, 1920, 9 * 0.37f * 1920 / 1080}, // 5.92: the width decides
      {5, 9, 1080, 1920, 9 * 0.45f},               // 4.05: the height decides
      {8, 8, 540, 960, 8 * 0.37f * 960 / 540},
      {12, 3, 960, 540, 12 * 0.37f * 540 / 960}, // landscape
      {3, 12, 960, 540, 12 * 0.45f},
  };
  // The expected sizes are the winning fit of two: 0.37 per column times height over width, or
  // 0.45 per row. For 5 x 9 on 1080 x 1920 the width gives 3.29 and the height 4.05, so 4.05 is
  // used. On the landscape 12 x 3 board the width gives 2.50 against 1.35.
  for (const Case& c : cases)
    EXPECT_NEAR(FieldCamera::FieldSize(c.w, c.h, c.sw, c.sh), c.size, 1e-4f) << c.w << "x" << c.h;
  // Written out as plain numbers, so that a mistake shared by the table's formulas and the code
  // would still show.
  EXPECT_NEAR(FieldCamera::FieldSize(9, 9, 1080, 1920), 5.92f, 1e-3f);
  EXPECT_NEAR(FieldCamera::FieldSize(5, 9, 1080, 1920), 4.05f, 1e-3f);
}

// The usual view where it leaves the whole board inside the room; else the board fitted
// to the room and centred in it, never closer than the usual view.
TEST(FieldCamera, TheBoardViewKeepsTheUsualZoomWhereTheBoardFitsTheRoomElseFitsTheRoom) {
  struct Case {
    const char* what;
    int w, h, sw, sh;
    engine::ScreenRect room;
    bool usual;
  } cases[] = {
      {"a 12 x 12 board on the window, between the bars", 12, 12, 540, 960, {0, 124, 540, 650}, true},
      {"a 12 x 12 board on a 360 x 800 phone with a notch", 12, 12, 360, 800, {0, 107, 360, 537}, true},
      {"a 12 x 12 board on a landscape window", 12, 12, 1280, 720, {0, 93, 1280, 487}, false},
      {"a 9 x 9 board under a tall bar", 9, 9, 540, 960, {0, 124, 540, 500}, false},
      {"a 3 x 3 board in a narrow room off the centre", 3, 3, 540, 960, {300, 0, 100, 960}, false},
      {"a 6 x 6 board in the whole screen", 6, 6, 540, 960, {0, 0, 540, 960}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float usual = FieldCamera::FieldSize(c.w, c.h, c.sw, c.sh);
    const FieldCamera::View view = FieldCamera::FitView(c.w, c.h, c.sw, c.sh, c.room);
    EXPECT_GE(view.size, usual - 1e-4f) << "never closer than the usual view";
    // The usual view has to come back unchanged, not merely close. The 12 x 12 board on 540 x 960
    // has size 7.89, which draws it about 511 pixels square around the middle, from 225 to 735 in
    // height, inside the room's 124 to 774. On the 1280 x 720 window it would be 560 pixels high
    // in a room of 487, so there the view must change.
    if (c.usual) {
      EXPECT_EQ(view.position, FieldCamera::kFieldPosition);
      EXPECT_FLOAT_EQ(view.size, usual);
      continue;
    }
    // The board's outer edge on the screen under this view.
    const float ppu = static_cast<float>(c.sh) / (2.0f * view.size);
    const auto screen = [&](float x, float y) {
      return engine::Vec2{(x - view.position.x) * ppu + 0.5f * c.sw,
                          (y - view.position.y) * ppu + 0.5f * c.sh};
    };
    // Cells are 0.7 units apart and the board is centred on the origin, so its edge is 0.35 units
    // per cell away: 4.2 for 12 cells.
    const engine::Vec2 low = screen(-0.35f * c.w, -0.35f * c.h);
    const engine::Vec2 high = screen(0.35f * c.w, 0.35f * c.h);
    EXPECT_GE(low.x, c.room.x - 0.01f);
    EXPECT_GE(low.y, c.room.y - 0.01f);
    EXPECT_LE(high.x, c.room.x + c.room.w + 0.01f);
    EXPECT_LE(high.y, c.room.y + c.room.h + 0.01f);
    EXPECT_NEAR(0.5f * (low.x + high.x), c.room.Center().x, 0.01f) << "centred in the room";
    EXPECT_NEAR(0.5f * (low.y + high.y), c.room.Center().y, 0.01f);
    // As large as the room allows: it meets the room's sides or its top and bottom.
    const float spare =
        std::min((c.room.w - (high.x - low.x)) / c.room.w, (c.room.h - (high.y - low.y)) / c.room.h);
    // The smaller of the two unused shares counts, since one direction alone limits the zoom. In
    // the room 100 pixels wide, the board must leave less than 6 of them free.
    EXPECT_LT(spare, 0.06f);
    EXPECT_EQ(view.position.z, FieldCamera::kFieldPosition.z);
  }
}

TEST(FieldCamera, TheShowMoveEndsExactlyOnTheBoardInAboutEightTenthsOfASecond) {
  CameraRig rig(9, 9, 1080, 1920);
  const int frames = rig.RunUntilDone(rig.fc->StartRoutine(rig.fc->ShowFieldRoutine()));
  // Exact equality on purpose: an eased move must finish by setting its target, not by stopping
  // close to it.
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 0, -10}));
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, FieldCamera::FieldSize(9, 9, 1080, 1920));
  // One third of ln 11 seconds, about 48 frames; eased, so no step jumps.
  EXPECT_NEAR(frames / 60.0f, std::log(11.0f) / 3.0f, 0.1f);
}

TEST(FieldCamera, TheShowMoveEasesInAndOut) {
  CameraRig rig(8, 8);
  rig.fc->ShowField();
  // Holds the height before the first step, so the first difference is the very first movement.
  // The 60 frames outlast the move of about 48, and the still frames at the end pass as zero
  // steps.
  std::vector<float> ys{rig.Position().y};
  for (int i = 0; i < 60; ++i) {
    rig.rt.Step();
    ys.push_back(rig.Position().y);
  }
  const float first = ys[0] - ys[1];
  float biggest = 0;
  for (size_t i = 1; i < ys.size(); ++i) {
    EXPECT_LE(ys[i], ys[i - 1]) << "it never moves back";
    biggest = std::max(biggest, ys[i - 1] - ys[i]);
  }
  EXPECT_GT(biggest, 5 * first) << "slow at the start, fast in the middle";
}

TEST(FieldCamera, TheWholeBoardFitsTheScreenForOddAndEvenSizes) {
  for (int w = 1; w <= 12; ++w)
    for (int h = 1; h <= 12; ++h) {
      // A fresh rig per size, so each of the 144 boards is shown from the menu view and none
      // inherits the camera of the one before.
      CameraRig rig(w, h);
      rig.RunUntilDone(rig.fc->StartRoutine(rig.fc->ShowFieldRoutine()));
      // The outer corners of the corner cells, as the board builder places cells.
      const float half = 0.35f;
      const engine::Vec3 low = rig.board->SlotPosition(0, 0);
      const engine::Vec3 high = rig.board->SlotPosition(static_cast<float>(w - 1), static_cast<float>(h - 1));
      // The first and last cell mirror each other around zero, for odd and even widths alike. With
      // one column both are the same cell, at 0.
      EXPECT_NEAR(low.x + high.x, 0.0f, 1e-4f) << "centred, " << w << "x" << h;
      // Projected through the real camera. On this portrait screen the width fit allows 0.74 units
      // of view for each 0.7 unit cell, so a board that it decides covers about 511 of the 540
      // pixels and leaves some 15 at each side.
      const engine::Vec2 a = rig.camera->WorldToScreen({low.x - half, low.y - half, 0});
      const engine::Vec2 b = rig.camera->WorldToScreen({high.x + half, high.y + half, 0});
      EXPECT_GE(a.x, 0.0f) << w << "x" << h;
      EXPECT_GE(a.y, 0.0f) << w << "x" << h;
      EXPECT_LE(b.x, 540.0f) << w << "x" << h;
      EXPECT_LE(b.y, 960.0f) << w << "x" << h;
    }
}

TEST(FieldCamera, TheHideMoveEndsExactlyInTheMenuViewAndRunsWhilePaused) {
  CameraRig rig(8, 8);
  rig.RunUntilDone(rig.fc->StartRoutine(rig.fc->ShowFieldRoutine()));
  // Paused only after the show move has ended, since that move would never finish with the clock
  // stopped.
  rig.rt.time.timeScale = 0.0f;
  const int frames = rig.RunUntilDone(rig.fc->StartRoutine(rig.fc->HideFieldRoutine()));
  // Rejects the -1 of a move that never ended before the number is used as a duration below.
  ASSERT_GT(frames, 0);
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 7, -10}));
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 2.0f);
  // Half the speed of the show move: about 1.6 s.
  EXPECT_NEAR(frames / 60.0f, 2.0f * std::log(11.0f) / 3.0f, 0.2f);
}

TEST(FieldCamera, TheShowMoveStandsStillWhilePaused) {
  CameraRig rig(8, 8);
  rig.rt.time.timeScale = 0.0f;
  rig.fc->ShowField();
  for (int i = 0; i < 120; ++i)
    rig.rt.Step();
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 7, -10}));
  EXPECT_EQ(rig.camera->orthographicSize, 2.0f);
  // The move is not started again: the routine begun during the pause must carry on by itself once
  // the clock runs.
  rig.rt.time.timeScale = 1.0f;
  for (int i = 0; i < 120; ++i)
    rig.rt.Step();
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 0, -10}));
}

TEST(FieldCamera, AMoveWaitedForOnAnotherComponentEnds) {
  CameraRig rig(6, 6);
  struct Waiter : engine::ComponentOf<Waiter> {
    bool done = false;
    engine::Routine Run() {
      co_await FieldCamera::main->ShowFieldRoutine();
      co_await FieldCamera::main->HideFieldRoutine();
      done = true;
    }
  };
  auto* w = rig.rt.scene.CreateObject("Waiter")->AddComponent<Waiter>();
  const engine::RoutineRef r = w->StartRoutine(w->Run());
  // The show move takes about 48 frames and the hide move about 96, so a total above 100 proves
  // that the second was waited for after the first and not skipped.
  EXPECT_GT(rig.RunUntilDone(r), 100);
  EXPECT_TRUE(w->done);
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 7, -10}));
}

TEST(FieldCamera, WithoutABoardTheShowMoveDoesNothing) {
  CameraRig rig(8, 8);
  // Leaves the board component in place but without a field, so there is no size to fit a view to
  // and the camera must keep both position and zoom.
  rig.board->field.reset();
  rig.fc->ShowField();
  for (int i = 0; i < 60; ++i)
    rig.rt.Step();
  EXPECT_EQ(rig.Position(), (engine::Vec3{0, 7, -10}));
  EXPECT_EQ(rig.camera->orthographicSize, 2.0f);
}

TEST(FieldCamera, AMoveWhoseCameraIsDestroyedEnds) {
  CameraRig rig(8, 8);
  struct Waiter : engine::ComponentOf<Waiter> {
    engine::Routine Run() { co_await FieldCamera::main->HideFieldRoutine(); }
  };
  auto* w = rig.rt.scene.CreateObject("Waiter")->AddComponent<Waiter>();
  const engine::RoutineRef r = w->StartRoutine(w->Run());
  // One step gets the hide move under way, so that the camera goes in the middle of it and not
  // before it starts.
  rig.rt.Step();
  rig.rt.scene.Destroy(&rig.camera->Object());
  // The waiting routine belongs to another object that lives on. It has to end when its awaited
  // move loses its camera; hanging would give -1.
  EXPECT_GT(rig.RunUntilDone(r), 0);
}

TEST(BackgroundScaler, FollowsTheZoomAboveItsLowestSize) {
  engine::Runtime rt;
  auto* camera = rt.scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  engine::SceneObject* bg = rt.scene.CreateObject("Background");
  auto* scaler = bg->AddComponent<BackgroundScaler>();
  scaler->targetCamera = camera;
  // The scale is a fifth of the zoom, with the zoom counted as at least 5: 3 and 5 both give 1.0,
  // 8 gives 1.6 and 12 gives 2.4.
  const struct { float zoom, scale; } cases[] = {{3, 1.0f}, {5, 1.0f}, {8, 1.6f}, {12, 2.4f}};
  for (const auto& c : cases) {
    camera->orthographicSize = c.zoom;
    rt.Step();
    EXPECT_NEAR(bg->LocalScale().x, c.scale, 1e-5f) << c.zoom;
    EXPECT_NEAR(bg->LocalScale().y, c.scale, 1e-5f);
    EXPECT_NEAR(bg->LocalScale().z, c.scale, 1e-5f);
  }
}

// A landscape window's view is wider than the zoom's scale of the backdrop: it is scaled
// up to cover the view each way.
TEST(BackgroundScaler, CoversTheWholeViewOfAWideOrTallScreen) {
  struct Case {
    int sw, sh;
    float zoom;
  } cases[] = {{1280, 720, 5.4f}, {2520, 1080, 3.0f}, {540, 960, 8.0f}, {360, 1600, 9.0f}};
  // The sizes stress both directions: 1280 x 720 at zoom 5.4 sees 19.2 x 10.8 units, while 360 x
  // 1600 at zoom 9 sees 4.05 x 18.
  for (const Case& c : cases) {
    engine::Runtime rt;
    rt.input.SetScreenSize(c.sw, c.sh);
    auto* camera = rt.scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = c.zoom;
    engine::SceneObject* bg = rt.scene.CreateObject("Background");
    auto* picture = bg->AddComponent<engine::SpriteRenderer>(content::ArtLibrary::Get().Sprite("Background"));
    bg->AddComponent<BackgroundScaler>()->targetCamera = camera;
    rt.Step();
    // This is the sprite's unscaled size, so it is multiplied by the object's scale before it is
    // compared with the view.
    const engine::Vec2 size = picture->sprite->WorldSize();
    const engine::Vec2 view = camera->ViewSize();
    EXPECT_GE(size.x * bg->LocalScale().x, view.x - 1e-4f) << c.sw << "x" << c.sh;
    EXPECT_GE(size.y * bg->LocalScale().y, view.y - 1e-4f) << c.sw << "x" << c.sh;
    EXPECT_GE(bg->LocalScale().x, std::max(5.0f, c.zoom) * 0.2f - 1e-5f) << "never below the zoom's scale";
  }
}

} // namespace
} // namespace chipfall
