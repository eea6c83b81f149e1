#pragma once

#include "engine/core/data_folder.hpp"

#include <string>

namespace engine {

// The font files the text is drawn with. Latin captions use DejaVu Sans (regular and
// bold); captions with Chinese characters use a CJK font.
struct FontFiles {
  std::string latin;
  std::string latinBold;
  std::string cjk;
  // One line naming the fonts that were not found and how to get them; empty when
  // every caption can be drawn.
  std::string problem;
};

// Looks in the data's fonts/ first (latin.ttf, latin-bold.ttf, cjk.ttf: fonts shipped
// with the game), through the installed data reader, then asks fontconfig where this
// system keeps a font of each kind. A missing Latin font falls back to the CJK one,
// which draws Latin letters too.
FontFiles FindFontFiles(const DataFolder& data);

} // namespace engine
