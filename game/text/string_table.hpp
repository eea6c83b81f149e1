#pragma once

#include "game/text/module.hpp"

#include "game/text/text_key.hpp"

#include <span>

namespace chipfall {

enum class Language { Chinese, English };

struct TextEntry {
  TextKey key;
  const char* text;
};

// The tables as written, one entry per key.
std::span<const TextEntry> ChineseStrings();
std::span<const TextEntry> EnglishStrings();
std::span<const TextEntry> StringsOf(Language language);

} // namespace chipfall
