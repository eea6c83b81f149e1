#pragma once

#include "game/text/module.hpp"

#include "game/text/string_table.hpp"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace chipfall {

// The language of the current runtime's texts (Chinese until one is chosen) and a count
// of its changes, so that shown texts know when to read their entry again.
Language CurrentLanguage();
int LanguageRevision();

// Applies a language at once and keeps it in the progress store ("Language").
void SetLanguage(engine::KeyValueStore& store, Language language);
// Applies the language the store keeps; `whenNone` when it keeps none or an unknown one.
void UseStoredLanguage(const engine::KeyValueStore& store, Language whenNone = Language::Chinese);

// The game's language for a system's locale or language code ("en_GB.UTF-8", "zh-TW",
// "en"): English or Chinese as it names, Chinese for any other or none.
Language LanguageOfLocale(std::string_view locale);

// "zh" and "en", as the command line writes them.
std::optional<Language> ParseLanguage(std::string_view code);
const char* LanguageCode(Language language);

// The entry of a key in the current language.
const std::string& Tr(TextKey key);
// The entry with "{0}", "{1}", ... replaced by the values, in the current language.
std::string Format(TextKey key, std::span<const std::string> values);
std::string Format(TextKey key, std::initializer_list<std::string> values);
std::string FormatIn(Language language, TextKey key, std::span<const std::string> values);

} // namespace chipfall
