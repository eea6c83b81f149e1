#pragma once

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

#include <functional>
#include <string>
#include <vector>

namespace chipfall::content::art {

using engine::Color;
using engine::Vec2;

// A picture being painted with signed-distance shapes. Shapes are given in shape space:
// x and y run from -1 to 1 across the shorter side, y up, origin in the middle. A pixel's
// coverage of a shape comes from its distance to the edge, so every edge is anti-aliased.
class Raster {
public:
  Raster(int width, int height);

  using Sdf = std::function<float(Vec2)>;
  using Paint = std::function<Color(Vec2)>;

  // Paints colour (straight alpha) over the picture where sdf < 0; softness widens the
  // edge (in shape units) for glows and shadows.
  void Fill(const Sdf& sdf, const Paint& paint, float softness = 0.0f);
  void Fill(const Sdf& sdf, Color color, float softness = 0.0f);
  // As Fill, but only inside clip (e.g. a highlight kept within a chip body).
  void FillClipped(const Sdf& sdf, const Sdf& clip, const Paint& paint, float softness = 0.0f);

  int Width() const { return w_; }
  int Height() const { return h_; }
  float PixelSize() const { return px_; }

  engine::TexturePtr ToTexture(const std::string& name) const;
  engine::SpritePtr ToSprite(const std::string& name, float pixelsPerUnit) const;

private:
  Vec2 At(int x, int y) const;
  float Coverage(float d, float softness) const;
  void Blend(int i, Color c, float coverage);

  int w_;
  int h_;
  float px_; // shape units per pixel
  bool measuring_;
  std::vector<float> rgba_; // premultiplied
};

// Signed distances (negative inside).
float Circle(Vec2 p, Vec2 c, float r);
float RoundBox(Vec2 p, Vec2 c, Vec2 half, float radius);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r);
// Any simple polygon given by its corners in order.
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
std::vector<Vec2> RegularPolygon(int sides, float radius, float rotationDegrees);
std::vector<Vec2> StarPolygon(int points, float outer, float inner, float rotationDegrees);

Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float amount);
Color Darken(Color c, float amount);
Color WithAlpha(Color c, float a);

} // namespace chipfall::content::art
