#pragma once

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/text/text_key.hpp"

#include <functional>
#include <string>

namespace engine {
class Animation;
class Canvas;
class RectTransform;
} // namespace engine

// The small builders the pages are made of (content/ui/interface.cpp): anchored nodes,
// images, texts, buttons and panels with their show and hide clips.
namespace chipfall::content {

// Every page is laid out in a box of this many canvas units, which the canvas fits into
// the screen less its safe area; a wider or taller screen adds units on one side, and
// edge-anchored widgets move out with the edges.
inline constexpr float kLayoutWidth = 540.0f;
inline constexpr float kLayoutHeight = 960.0f;
// The in-game bar takes the top 186 units, the booster bar and the booster pages' strip
// the bottom 124: the board's room is what is left between them.
inline constexpr float kBoardRoomTop = 186.0f;
inline constexpr float kBoardRoomBottom = 124.0f;

engine::SpritePtr Art(const std::string& name);
engine::RectTransform* Rect(engine::SceneObject* o);

// A fixed-size node anchored at one point of its parent.
engine::SceneObject* Node(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
// A node stretched over its parent with these insets.
engine::SceneObject* Stretch(engine::SceneObject* parent, const std::string& name, engine::Vec2 insetMin = {},
                             engine::Vec2 insetMax = {});
// A node over the whole screen, the safe area too (the shades behind menus and pop-ups).
engine::SceneObject* Cover(engine::SceneObject* parent, const std::string& name);
// The canvas every page is laid out on (kLayoutWidth x kLayoutHeight units).
engine::Canvas* AddCanvas(engine::SceneObject* o);
engine::Image* AddImage(engine::SceneObject* o, const std::string& sprite, engine::Color color = {});
engine::Text* AddText(engine::SceneObject* o, float size, engine::Color color = {}, bool bold = false,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A text widget whose words come from the string table, in the current language.
engine::SceneObject* Label(engine::SceneObject* parent, const std::string& name, TextKey key,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                           engine::Color color = {}, bool bold = false);
// A text widget for a number that a counter on it writes.
engine::SceneObject* NumberLabel(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Vec2 size, float fontSize,
                                 engine::Color color = {});
engine::SceneObject* MakeButton(engine::SceneObject* parent, const std::string& name,
                                const std::string& sprite, TextKey caption, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, float fontSize,
                                std::function<void()> onClick);

enum class Motion { Fade, Pop, FromTop, FromBottom };

// The show and hide clips of a panel, played on unscaled time by its CPanel.
void AddClips(engine::Animation& anim, Motion motion);
// A panel over the whole screen: the page controller shows and hides it by name.
engine::SceneObject* MakePanel(engine::SceneObject* canvas, const std::string& name, Motion motion);

} // namespace chipfall::content
