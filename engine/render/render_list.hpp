#pragma once

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/rect_transform.hpp"
#include "engine/scene/handle.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class DrawKind {
  Sprite, // a textured quad: world sprites, particles, UI images (sprite may be null: a plain rectangle)
  Line,   // a strip through points
  Text,
};

// One thing to draw, in screen pixels with the origin at the bottom-left corner.
struct DrawCommand {
  DrawKind kind = DrawKind::Sprite;
  HandleId source; // the component that asked for it
  bool ui = false; // from a screen-space panel
  int layer = 0;   // sorting layer (UI: kLayerUI)
  int order = 0;

  // Sprite: the quad centred at center, size in pixels, rotated counter-clockwise by
  // rotation degrees. uv is the sprite's texture rectangle (cropped by fill amounts).
  SpritePtr sprite;
  IntRect uv;
  Vec2 center;
  Vec2 size;
  float rotation = 0.0f;
  bool flipX = false;
  bool flipY = false;
  Color color;

  // Line: points with per-point width (pixels) and colour.
  std::vector<Vec2> points;
  std::vector<float> widths;
  std::vector<Color> colors;

  // Text: laid out in rect (pixels) by alignment; fontPixels is the glyph height.
  std::string text;
  ScreenRect rect;
  float fontPixels = 0.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool shadow = false;
};

// Everything visible in one frame, in drawing order: world renderers (sprites, lines,
// particles, world text) sorted by layer, then order within the layer, then creation
// order; then the screen-space panels (see WalkUi). Both backends draw from this.
struct RenderList {
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<DrawCommand> commands;

  int Count(DrawKind kind) const;
  int CountUi() const;
  void Clear() { commands.clear(); }
};

// True when the two lists put the same pixels on the screen: the same screen size,
// clear colour and commands, each drawing the same thing at the same place (which
// component asked for it does not matter). A backend skips a frame that looks like its
// last one.
bool SameDrawing(const RenderList& a, const RenderList& b);

// Calls changed() with every command of either list that the other does not draw the
// same at the same point of its order: by index when the two are as long, otherwise the
// commands between their common beginning and their common end. Wherever none of those
// commands draws, the two lists put the same pixels on the screen, so a backend whose
// picture outlives the frame may redraw only there. False, calling nothing, when the
// screen size or the clear colour differ: then every pixel may change.
bool ForEachChange(const RenderList& before, const RenderList& now,
                   const std::function<void(const DrawCommand&)>& changed);

// Builds the list from the scene's main camera (Camera::Main) and a screen of that size.
// With no camera only the UI is listed. World items wholly off screen are left out.
void BuildRenderList(const Scene& scene, int screenWidth, int screenHeight, RenderList& out);

} // namespace engine
