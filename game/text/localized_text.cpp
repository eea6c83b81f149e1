/*
 * Writes a key's entry into the object's text widget when enabled, when given another key, and
 * when the language revision has changed.
 */
#include "game/text/localized_text.hpp"

#include "game/text/language.hpp"

namespace chipfall {

void LocalizedText::Show(TextKey newKey, std::vector<std::string> newValues) {
  key = newKey;
  values = std::move(newValues);
  Write();
}

void LocalizedText::OnEnable() { Write(); }

void LocalizedText::OnUpdate() {
  if (shownRevision_ != LanguageRevision())
    Write();
}

void LocalizedText::Write() {
  // Noted before the widget is looked up, so an object without one isn't tried again every frame.
  shownRevision_ = LanguageRevision();
  auto* text = Object().GetComponent<engine::Text>();
  if (!text)
    return;
  text->text = Format(key, values);
}

} // namespace chipfall
