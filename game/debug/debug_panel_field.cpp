#include "game/debug/debug_panel_field.hpp"

#include "engine/render/ui/rect_transform.hpp"
#include "game/debug/debug_panel.hpp"

namespace chipfall {

namespace {

engine::Text* AddLine(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchorMin,
                      engine::Vec2 anchorMax, engine::TextAlign align) {
  engine::SceneObject* o = parent.GetScene().CreateObject(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->SetOffsets({4.0f, 0.0f}, {-4.0f, 0.0f});
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = 15.0f;
  text->alignment = align;
  text->shadow = true;
  return text;
}

} // namespace

void DebugPanelField::OnStart() {
  // The name takes the left three fifths of the row, the value the rest.
  titleT = AddLine(Object(), "Title", {0.0f, 0.0f}, {0.6f, 1.0f}, engine::TextAlign::MiddleLeft);
  valueT = AddLine(Object(), "Value", {0.6f, 0.0f}, {1.0f, 1.0f}, engine::TextAlign::MiddleRight);
}

void DebugPanelField::OnUpdate() {
  const DebugPanel* panel = DebugPanel::mMain.Get();
  if (!panel)
    return;
  const auto entry = panel->parameters.find(name);
  engine::Text* title = titleT.Get();
  engine::Text* value = valueT.Get();
  if (entry == panel->parameters.end() || !title || !value)
    return;
  title->text = name;
  title->color = color;
  // A long message (an engine warning) is cut to what fits beside its name.
  const std::string& text = entry->second.value;
  value->text = text.size() <= kMaxValueLength ? text : text.substr(0, kMaxValueLength - 3) + "...";
  value->color = color;
}

} // namespace chipfall
