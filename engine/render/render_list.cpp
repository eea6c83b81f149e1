/*
 * Turns a scene into a flat list of draw commands in screen pixels, and compares two such lists.
 * BuildRenderList first takes the world renderers: the helpers project them through a View into
 * Keyed entries, which are then sorted. After them it appends UI commands in the order WalkUi
 * visits its nodes, with no sorting. SameDrawing and ForEachChange both rest on SameCommand, so a
 * new DrawCommand field that affects the picture must be compared there too, or a change in it
 * goes unnoticed.
 */
#include "engine/render/render_list.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui/button.hpp"
#include "engine/render/ui/canvas.hpp"
#include "engine/render/ui/ui_walk.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>

namespace engine {

int RenderList::Count(DrawKind kind) const {
  return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                        [kind](const DrawCommand& c) { return c.kind == kind; }));
}

int RenderList::CountUi() const {
  return static_cast<int>(
      std::count_if(commands.begin(), commands.end(), [](const DrawCommand& c) { return c.ui; }));
}

namespace {

// Maps the world onto the screen through the camera (kept as plain numbers so the
// builder does not depend on the input's screen size).
struct View {
  Vec3 eye;
  float ppu;
  float w;
  float h;
  // The eye lands on the middle of the screen, and z is ignored. On a 1920 x 1080 screen with ppu
  // 108 and the eye at 0, the world point (1, 2) becomes (1068, 756).
  Vec2 ToScreen(Vec3 p) const { return {(p.x - eye.x) * ppu + 0.5f * w, (p.y - eye.y) * ppu + 0.5f * h}; }
  // Tests the square around the circle, so a shape just past a corner may still pass. Touching an
  // edge counts as visible.
  bool Visible(Vec2 center, float radius) const {
    return center.x + radius >= 0.0f && center.x - radius <= w && center.y + radius >= 0.0f &&
           center.y - radius <= h;
  }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The search starts at the object itself, so a Canvas on the same object counts. Whether that
// Canvas is enabled plays no part.
bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->GetComponent<Canvas>())
      return true;
  return false;
}

// A world command with its sort keys. serial is the renderer's index in the scene's list and
// breaks ties of layer and order; the particles of one system share a serial.
struct Keyed {
  int layer;
  int order;
  size_t serial;
  DrawCommand command;
};

// The sprite must not be null: it is dereferenced at once, and BuildRenderList checks it before
// calling.
void AddSprite(const SpriteRenderer& sr, const View& view, size_t serial, std::vector<Keyed>& out) {
  const Sprite& sprite = *sr.sprite;
  const SceneObject& o = sr.Object();
  const Vec3 scale = o.LossyScale();
  const Vec2 world = sprite.WorldSize();
  const float w = world.x * scale.x * view.ppu;
  const float h = world.y * scale.y * view.ppu;
  // Zero comes from a zero scale, an empty rectangle or a pixelsPerUnit that is not positive.
  // Negative values go on: they mean a mirrored sprite.
  if (w == 0.0f || h == 0.0f)
    return;
  const float rot = o.Rotation();
  // The pivot sits on the object's position; the quad's centre is offset from it.
  const float ox = (0.5f - sprite.pivot.x) * w;
  const float oy = (0.5f - sprite.pivot.y) * h;
  const float c = std::cos(rot * kDegToRad);
  const float s = std::sin(rot * kDegToRad);
  const Vec2 pivot = view.ToScreen(o.Position());
  // The offset turns with the object, so the sprite rotates about its pivot and not about its
  // centre. With pivot (0, 0), a 100 x 50 quad and 90 degrees, the offset (50, 25) becomes (-25,
  // 50).
  const Vec2 center{pivot.x + ox * c - oy * s, pivot.y + ox * s + oy * c};
  // Half the sum of the sides is never less than half the diagonal, so the test holds at any
  // rotation: a 30 x 40 quad gives 35, while its corners lie 25 from the centre.
  const float radius = 0.5f * (std::fabs(w) + std::fabs(h));
  if (!view.Visible(center, radius))
    return;
  DrawCommand d;
  d.kind = DrawKind::Sprite;
  d.source = sr.Id();
  d.layer = sr.sortingLayer;
  d.order = sr.sortingOrder;
  d.sprite = sr.sprite;
  d.uv = sprite.rect;
  d.center = center;
  d.size = {std::fabs(w), std::fabs(h)};
  d.rotation = rot;
  // The size is stored without its sign, so a negative scale has to survive as a flip. It cancels
  // a flip already set on the renderer: both together draw the picture unmirrored.
  d.flipX = sr.flipX != (w < 0.0f);
  d.flipY = sr.flipY != (h < 0.0f);
  d.color = sr.color;
  out.push_back({d.layer, d.order, serial, std::move(d)});
}

void AddLine(const LineRenderer& lr, const View& view, size_t serial, std::vector<Keyed>& out) {
  const size_t n = lr.positions.size();
  // A single point has no length to draw, and n - 1 below would be a division by zero.
  if (n < 2)
    return;
  DrawCommand d;
  d.kind = DrawKind::Line;
  d.source = lr.Id();
  d.layer = lr.sortingLayer;
  d.order = lr.sortingOrder;
  d.points.reserve(n);
  d.widths.reserve(n);
  d.colors.reserve(n);
  const SceneObject& o = lr.Object();
  for (size_t i = 0; i < n; ++i) {
    // Width and colour advance by point index, not by distance: three points get 0, 0.5 and 1
    // however unevenly they are spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vec3 p = lr.useWorldSpace ? lr.positions[i] : o.TransformPoint(lr.positions[i]);
    d.points.push_back(view.ToScreen(p));
    d.widths.push_back(Lerp(lr.startWidth, lr.endWidth, t) * view.ppu);
    d.colors.push_back({Lerp(lr.startColor.r, lr.endColor.r, t), Lerp(lr.startColor.g, lr.endColor.g, t),
                        Lerp(lr.startColor.b, lr.endColor.b, t), Lerp(lr.startColor.a, lr.endColor.a, t)});
  }
  out.push_back({d.layer, d.order, serial, std::move(d)});
}

void AddParticles(const ParticleSystem& ps, const View& view, size_t serial, std::vector<Keyed>& out) {
  const SpritePtr& sprite = ps.sprite ? ps.sprite : ParticleSystem::DefaultSprite();
  // SizeAt gives the height, and the width follows from the sprite's shape: a 64 x 32 sprite has
  // aspect 2, so a size of 10 pixels draws as 20 x 10. An empty rectangle falls back to a square.
  const float aspect = sprite->rect.h > 0 ? static_cast<float>(sprite->rect.w) / sprite->rect.h : 1.0f;
  for (const Particle& p : ps.Particles()) {
    const float size = ps.SizeAt(p) * view.ppu;
    const Vec2 center = view.ToScreen({p.position.x, p.position.y, 0.0f});
    if (size <= 0.0f || !view.Visible(center, size))
      continue;
    DrawCommand d;
    d.kind = DrawKind::Sprite;
    d.source = ps.Id();
    d.layer = ps.sortingLayer;
    d.order = ps.sortingOrder;
    d.sprite = sprite;
    d.uv = sprite->rect;
    d.center = center;
    d.size = {size * aspect, size};
    d.rotation = p.rotation;
    d.color = ps.ColorAt(p);
    out.push_back({d.layer, d.order, serial, std::move(d)});
  }
}

void AddWorldText(const Text& text, const View& view, size_t serial, std::vector<Keyed>& out) {
  if (text.text.empty())
    return;
  const SceneObject& o = text.Object();
  // A font size of 100 makes glyphs one world unit high. Size 50 at scale 1 and ppu 108 gives 54
  // pixels.
  const float px = text.fontSize / 100.0f * std::fabs(o.LossyScale().y) * view.ppu;
  const Vec2 center = view.ToScreen(o.Position());
  // The radius is a rough one, a glyph height for each byte of the string. Text less than a pixel
  // high is dropped.
  if (px < 1.0f || !view.Visible(center, px * static_cast<float>(text.text.size())))
    return;
  DrawCommand d;
  d.kind = DrawKind::Text;
  d.source = text.Id();
  d.layer = text.sortingLayer;
  d.order = text.sortingOrder;
  d.text = text.text;
  // The rectangle has no extent: with the MiddleCenter alignment below, the text is centred on the
  // object's position.
  d.rect = {center.x, center.y, 0.0f, 0.0f};
  d.center = center;
  d.fontPixels = px;
  d.alignment = TextAlign::MiddleCenter;
  d.color = text.color;
  d.bold = text.bold;
  d.shadow = text.shadow;
  out.push_back({d.layer, d.order, serial, std::move(d)});
}

void AddImage(const Image& img, const UiNode& node, Color tint, std::vector<DrawCommand>& out) {
  ScreenRect r = node.layout.rect;
  if (r.w <= 0.0f || r.h <= 0.0f)
    return;
  DrawCommand d;
  d.kind = DrawKind::Sprite;
  d.source = img.Id();
  d.ui = true;
  d.layer = kLayerUI;
  d.sprite = img.sprite;
  d.color = Multiply(img.color, tint);
  d.color.a *= node.alpha;
  if (img.sprite) {
    d.uv = img.sprite->rect;
    if (img.preserveAspect && d.uv.w > 0 && d.uv.h > 0) {
      const float aspect = static_cast<float>(d.uv.w) / d.uv.h;
      // Fits the largest rectangle of the sprite's shape into the node and centres it. A square
      // sprite in a 200 x 100 node becomes 100 x 100, moved 50 to the right. This comes before the
      // fill, which then cuts the fitted picture and not the node.
      const float w = std::min(r.w, r.h * aspect);
      const float h = w / aspect;
      r = {r.x + 0.5f * (r.w - w), r.y + 0.5f * (r.h - h), w, h};
    }
  }
  const float fill = Clamp01(img.fillAmount);
  if (fill <= 0.0f)
    return;
  if (fill < 1.0f) {
    r.w *= fill;
    // The texture rectangle shrinks along with the quad, so the picture is cut off at the right
    // instead of squeezed: a fill of 0.25 shows the left 16 of 64 texels.
    d.uv.w = static_cast<int>(std::lround(d.uv.w * fill));
  }
  d.center = r.Center();
  d.size = {r.w, r.h};
  d.rect = r;
  out.push_back(std::move(d));
}

void AddSlider(const Slider& slider, const UiNode& node, std::vector<DrawCommand>& out) {
  const ScreenRect r = node.layout.rect;
  DrawCommand back;
  back.kind = DrawKind::Sprite;
  back.source = slider.Id();
  back.ui = true;
  back.layer = kLayerUI;
  back.sprite = slider.background;
  back.uv = slider.background ? slider.background->rect : IntRect{};
  back.color = slider.backgroundColor;
  back.color.a *= node.alpha;
  back.center = r.Center();
  back.size = {r.w, r.h};
  back.rect = r;
  // Pushed as a copy, because the fill below starts from back and takes over its source, layer and
  // UI flag. The background must go in first to lie beneath the fill.
  out.push_back(back);
  const float v = slider.Value();
  if (v <= 0.0f)
    return;
  DrawCommand fill = back;
  fill.sprite = slider.fill;
  fill.uv = slider.fill ? slider.fill->rect : IntRect{};
  // As with a filled image, the left edge stays and the texture is cropped: a value of 0.25 on a
  // slider 200 pixels wide draws 50 pixels.
  fill.uv.w = static_cast<int>(std::lround(fill.uv.w * v));
  fill.color = slider.fillColor;
  fill.color.a *= node.alpha;
  fill.rect = {r.x, r.y, r.w * v, r.h};
  fill.center = fill.rect.Center();
  fill.size = {fill.rect.w, r.h};
  out.push_back(std::move(fill));
}

// The vertical part of an alignment: 0 upper, 1 middle, 2 lower.
int VerticalPart(TextAlign a) { return static_cast<int>(a) / 3; }
// Keeps the column and moves to the middle row, so 8 becomes 5. Like VerticalPart, it relies on
// TextAlign listing three columns per row, with the rows in the order upper, middle, lower.
TextAlign WithMiddleRow(TextAlign a) { return static_cast<TextAlign>(3 + static_cast<int>(a) % 3); }

// One command per line of the text ("\n" breaks it), the block of lines placed in the
// rectangle by the alignment's vertical part and each line by its horizontal part.
void AddUiText(const Text& text, const UiNode& node, std::vector<DrawCommand>& out) {
  if (text.text.empty())
    return;
  DrawCommand d;
  d.kind = DrawKind::Text;
  d.source = text.Id();
  d.ui = true;
  d.layer = kLayerUI;
  d.rect = node.layout.rect;
  d.center = d.rect.Center();
  d.fontPixels = text.fontSize * node.layout.scale.y;
  d.alignment = text.alignment;
  d.color = text.color;
  d.color.a *= node.alpha;
  d.bold = text.bold;
  d.shadow = text.shadow;
  if (d.fontPixels < 1.0f)
    return;
  // A single line needs no placing here: it keeps the whole rectangle and its full alignment.
  if (text.text.find('\n') == std::string::npos) {
    d.text = text.text;
    out.push_back(std::move(d));
    return;
  }
  std::vector<std::string> lines;
  for (size_t from = 0;;) {
    const size_t end = text.text.find('\n', from);
    // Empty pieces are kept, so a blank line or a trailing line break still takes up height in the
    // block.
    lines.push_back(text.text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos)
      break;
    from = end + 1;
  }
  const float lineHeight = d.fontPixels * 1.2f;
  const float block = lineHeight * static_cast<float>(lines.size());
  const ScreenRect r = node.layout.rect;
  // top starts at the upper edge of the block. For three lines of 24 pixels in a rectangle from 0
  // to 100 it is 100 for upper, 86 for middle and 72 for lower; each line then steps down 24
  // before it is placed.
  const int row = VerticalPart(text.alignment);
  // Origin bottom-left: the first line is the highest.
  float top = row == 0 ? r.y + r.h : row == 1 ? r.y + 0.5f * (r.h + block) : r.y + block;
  for (std::string& line : lines) {
    top -= lineHeight;
    if (!line.empty()) {
      DrawCommand part = d;
      part.text = std::move(line);
      part.rect = {r.x, top, r.w, lineHeight};
      part.center = part.rect.Center();
      // The line's rectangle is exactly one line high and already in its vertical place, so just
      // the horizontal part of the alignment may still act.
      part.alignment = WithMiddleRow(text.alignment);
      out.push_back(std::move(part));
    }
  }
}

} // namespace

void BuildRenderList(const Scene& scene, int screenWidth, int screenHeight, RenderList& out) {
  // Clearing keeps the vector's storage for reuse from frame to frame. clearColor is written
  // further down, and only when a camera is found; otherwise it keeps the value it had in out.
  out.commands.clear();
  out.screenWidth = screenWidth;
  out.screenHeight = screenHeight;

  const Camera* camera = nullptr;
  // Disabled or inactive cameras are passed over, so the first usable one in the scene's order
  // wins.
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) {
      camera = c;
      break;
    }
  if (camera) {
    out.clearColor = camera->backgroundColor;
    // The floor keeps the division below from meeting zero or a negative size. A size of 5 on a
    // screen 1080 pixels high gives 108 pixels per unit.
    const float size = camera->orthographicSize > 1e-6f ? camera->orthographicSize : 1e-6f;
    const View view{camera->Object().Position(), static_cast<float>(screenHeight) / (2.0f * size),
                    static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    std::vector<Keyed> world;
    const auto renderers = scene.FindObjectsOfType<Renderer>();
    world.reserve(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
      const Renderer* r = renderers[i];
      if (!r->IsActiveAndEnabled())
        continue;
      if (const auto* sr = dynamic_cast<const SpriteRenderer*>(r)) {
        if (sr->sprite && sr->color.a > 0.0f)
          AddSprite(*sr, view, i, world);
      } else if (const auto* lr = dynamic_cast<const LineRenderer*>(r)) {
        AddLine(*lr, view, i, world);
      } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(r)) {
        AddParticles(*ps, view, i, world);
      } else if (const auto* text = dynamic_cast<const Text*>(r)) {
        // Text below a Canvas is left to the UI walk further down, so it is not listed a second
        // time as world text.
        if (!HasCanvasAbove(text->Object()))
          AddWorldText(*text, view, i, world);
      }
    }
    // The keys are sorted, not the commands: a command is large, a key a few numbers.
    struct Place {
      int layer;
      int order;
      size_t serial;
      size_t at;
    };
    std::vector<Place> places;
    places.reserve(world.size());
    for (size_t at = 0; at < world.size(); ++at)
      places.push_back({world[at].layer, world[at].order, world[at].serial, at});
    // Entries that tie on all three keys come from one renderer, and the stable sort keeps them in
    // the order they were added, so particles stay in their system's order.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
      if (a.layer != b.layer)
        return a.layer < b.layer;
      if (a.order != b.order)
        return a.order < b.order;
      return a.serial < b.serial;
    });
    // Each index occurs once in places, so moving the commands out is sound. The 64 extra slots
    // leave room for UI commands before the vector has to grow.
    out.commands.reserve(world.size() + 64);
    for (const Place& p : places)
      out.commands.push_back(std::move(world[p.at].command));
  }

  WalkUi(scene, screenWidth, screenHeight, [&](const UiNode& node) {
    const SceneObject& o = *node.object;
    Color tint;
    // The tint reaches the Image on the button's own object. A Slider or Text there is drawn
    // without it.
    if (const auto* button = o.GetComponent<Button>(); button && button->Enabled())
      tint = button->Tint();
    // The order of these three checks is the drawing order within a node: image, then slider, then
    // text on top.
    if (const auto* img = o.GetComponent<Image>(); img && img->Enabled())
      AddImage(*img, node, tint, out.commands);
    if (const auto* slider = o.GetComponent<Slider>(); slider && slider->Enabled())
      AddSlider(*slider, node, out.commands);
    if (const auto* text = o.GetComponent<Text>(); text && text->Enabled())
      AddUiText(*text, node, out.commands);
  });
}

namespace {

bool SameRect(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Compares just the fields that matter to the kind, and leaves out source, layer, order and the UI
// flag. Numbers must match exactly, so the smallest movement counts as a change.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || a.color != b.color)
    return false;
  switch (a.kind) {
  case DrawKind::Sprite:
    // Sprites are compared by pointer: two separate Sprite objects with equal contents count as
    // different.
    return a.sprite == b.sprite && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.uv.w == b.uv.w &&
           a.uv.h == b.uv.h && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
           a.flipX == b.flipX && a.flipY == b.flipY;
  case DrawKind::Line:
    return a.points == b.points && a.widths == b.widths && a.colors == b.colors;
  case DrawKind::Text:
    // The centre is left out because the builder derives it from the same position as the
    // rectangle.
    return a.text == b.text && SameRect(a.rect, b.rect) && a.fontPixels == b.fontPixels &&
           a.alignment == b.alignment && a.bold == b.bold && a.shadow == b.shadow;
  }
  // Reached only by a value outside the enum, which then counts as changed.
  return false;
}

} // namespace

bool SameDrawing(const RenderList& a, const RenderList& b) {
  if (a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight || a.clearColor != b.clearColor ||
      a.commands.size() != b.commands.size())
    return false;
  for (size_t i = 0; i < a.commands.size(); ++i)
    if (!SameCommand(a.commands[i], b.commands[i]))
      return false;
  return true;
}

bool ForEachChange(const RenderList& before, const RenderList& now,
                   const std::function<void(const DrawCommand&)>& changed) {
  if (before.screenWidth != now.screenWidth || before.screenHeight != now.screenHeight ||
      before.clearColor != now.clearColor)
    return false;
  const std::vector<DrawCommand>& a = before.commands;
  const std::vector<DrawCommand>& b = now.commands;
  if (a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameCommand(a[i], b[i])) {
        // Both versions are reported, since the old one's area has to be repainted as well as the
        // new one's.
        changed(a[i]);
        changed(b[i]);
      }
    return true;
  }
  // A command came or went: what lies between the common ends is compared no further.
  size_t head = 0;
  // From A, B, C to A, X, B, C the common beginning is 1 and the common end 2, so X alone is
  // reported.
  while (head < a.size() && head < b.size() && SameCommand(a[head], b[head]))
    ++head;
  size_t tail = 0;
  // Subtracting head keeps the two ends from overlapping. Going from A to A, A, the single A would
  // otherwise match at both ends and the added command would go unreported.
  while (tail < a.size() - head && tail < b.size() - head &&
         SameCommand(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
    ++tail;
  for (size_t i = head; i < a.size() - tail; ++i)
    changed(a[i]);
  for (size_t i = head; i < b.size() - tail; ++i)
    changed(b[i]);
  return true;
}

} // namespace engine
