/*
 * Picks a language's table; any value but English gets the Chinese one.
 */
#include "game/text/string_table.hpp"

namespace chipfall {

std::span<const TextEntry> StringsOf(Language language) {
  return language == Language::English ? EnglishStrings() : ChineseStrings();
}

} // namespace chipfall
