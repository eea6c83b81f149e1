#pragma once

#include "game/text/module.hpp"

#include "engine/render/ui/graphic.hpp"
#include "engine/scene/scene.hpp"
#include "game/text/text_key.hpp"

#include <string>
#include <vector>

namespace chipfall {

// Keeps the text widget on its object showing the entry of `key` (with `values` put in)
// in the current language, written again when the language changes.
class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
  TextKey key = TextKey::GameTitle;
  std::vector<std::string> values;

  // Shows another key (or other values) at once.
  void Show(TextKey newKey, std::vector<std::string> newValues = {});

protected:
  void OnEnable() override;
  void OnUpdate() override;

private:
  void Write();
  int shownRevision_ = -1;
};

} // namespace chipfall
