#include "engine/render/ui/event_system.hpp"

#include "engine/render/ui/button.hpp"
#include "engine/render/ui/graphic.hpp"
#include "engine/render/ui/ui_walk.hpp"
#include "engine/runtime.hpp"

namespace engine {

PointerState ReadPointer(const Input& input) {
  PointerState p;
  if (input.TouchCount() > 0) {
    const Touch& t = input.GetTouch(0);
    p.position = t.position;
    p.present = true;
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.held = !p.up;
    return p;
  }
  p.position = input.MousePosition();
  p.present = true;
  p.down = input.GetMouseButtonDown(0);
  p.held = input.GetMouseButton(0);
  p.up = input.GetMouseButtonUp(0);
  return p;
}

namespace {

// The topmost node at a screen point that takes presses: a button, or an image that is
// a raycast target, outside groups that let presses through. Null object when none.
UiNode TopHit(Vec2 screen) {
  UiNode top;
  WalkUi(TheScene(), TheInput().ScreenWidth(), TheInput().ScreenHeight(), [&](const UiNode& node) {
    if (!node.blocksRaycasts || !node.layout.rect.Contains(screen))
      return;
    const auto* b = node.object->GetComponent<Button>();
    const auto* img = node.object->GetComponent<Image>();
    if ((b && b->Enabled()) || (img && img->Enabled() && img->raycastTarget))
      top = node;
  });
  return top;
}

// The interactable button a press on `top` goes to: a press on a button's own picture or
// label goes to the button, as on the button.
Button* ButtonOf(const UiNode& top) {
  if (!top.interactable)
    return nullptr;
  for (SceneObject* o = top.object; o; o = o->Parent())
    if (auto* b = o->GetComponent<Button>(); b && b->Enabled())
      return b->interactable ? b : nullptr;
  return nullptr;
}

} // namespace

Button* EventSystem::ButtonAt(Vec2 screen) { return ButtonOf(TopHit(screen)); }

bool EventSystem::UiAt(Vec2 screen) { return TopHit(screen).object != nullptr; }

void EventSystem::OnUpdate() {
  const PointerState p = ReadPointer(TheInput());
  // One walk of the UI a frame answers both questions.
  const UiNode top = p.present ? TopHit(p.position) : UiNode{};
  Button* under = ButtonOf(top);
  overUi_ = top.object != nullptr;

  if (p.down)
    pressed_ = under;
  Button* pressed = pressed_.Get();

  if (Button* old = hovered_.Get(); old && old != under)
    old->SetPointerState(false, false);
  hovered_ = under;
  if (pressed && pressed != under)
    pressed->SetPointerState(false, false);
  if (under)
    under->SetPointerState(true, p.held && under == pressed);

  if (p.up) {
    pressed_.Reset();
    if (pressed) {
      pressed->SetPointerState(pressed == under, false);
      if (pressed == under)
        pressed->Click();
    }
  }
}

} // namespace engine
