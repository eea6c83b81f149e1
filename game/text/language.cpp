#include "game/text/language.hpp"

#include "engine/core/key_value_store.hpp"
#include "engine/runtime_local.hpp"

#include <array>

namespace chipfall {

namespace {

constexpr const char* kStoreKey = "Language";
constexpr size_t kKeys = static_cast<size_t>(TextKey::Count);

struct LanguageState {
  Language language = Language::Chinese;
  int revision = 0;
};

engine::RuntimeLocal<LanguageState> state;

// Both tables by key, built once for the process. A key a table lacks reads as its
// number in brackets, so a gap shows on screen (and the table test names it).
const std::array<std::string, kKeys>& Lookup(Language language) {
  static const auto build = [](Language l) {
    std::array<std::string, kKeys> texts;
    for (size_t i = 0; i < kKeys; ++i)
      texts[i].append("[").append(std::to_string(i)).append("]");
    for (const TextEntry& entry : StringsOf(l))
      texts[static_cast<size_t>(entry.key)] = entry.text;
    return texts;
  };
  static const std::array<std::string, kKeys> chinese = build(Language::Chinese);
  static const std::array<std::string, kKeys> english = build(Language::English);
  return language == Language::English ? english : chinese;
}

void Apply(Language language) {
  if (state->language == language)
    return;
  state->language = language;
  ++state->revision;
}

} // namespace

Language CurrentLanguage() { return state->language; }

int LanguageRevision() { return state->revision; }

void SetLanguage(engine::KeyValueStore& store, Language language) {
  Apply(language);
  store.SetInt(kStoreKey, static_cast<int>(language)); // the game that saves last wins
}

void UseStoredLanguage(const engine::KeyValueStore& store, Language whenNone) {
  if (!store.HasKey(kStoreKey)) {
    Apply(whenNone);
    return;
  }
  Apply(store.GetInt(kStoreKey) == static_cast<int>(Language::English) ? Language::English
                                                                       : Language::Chinese);
}

Language LanguageOfLocale(std::string_view locale) {
  // The language is the part before a territory, a code set or a modifier.
  const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  return code == "en" || code == "EN" ? Language::English : Language::Chinese;
}

std::optional<Language> ParseLanguage(std::string_view code) {
  if (code == "zh")
    return Language::Chinese;
  if (code == "en")
    return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

const std::string& Tr(TextKey key) { return Lookup(CurrentLanguage())[static_cast<size_t>(key)]; }

std::string FormatIn(Language language, TextKey key, std::span<const std::string> values) {
  const std::string& entry = Lookup(language)[static_cast<size_t>(key)];
  std::string out;
  out.reserve(entry.size() + 8);
  for (size_t i = 0; i < entry.size(); ++i) {
    // "{N}" with one digit N that names a value; anything else stands as it is.
    if (entry[i] == '{' && i + 2 < entry.size() && entry[i + 2] == '}' && entry[i + 1] >= '0' &&
        entry[i + 1] <= '9' && static_cast<size_t>(entry[i + 1] - '0') < values.size()) {
      out += values[static_cast<size_t>(entry[i + 1] - '0')];
      i += 2;
      continue;
    }
    out += entry[i];
  }
  return out;
}

std::string Format(TextKey key, std::span<const std::string> values) {
  return FormatIn(CurrentLanguage(), key, values);
}

std::string Format(TextKey key, std::initializer_list<std::string> values) {
  return Format(key, std::span<const std::string>(values.begin(), values.size()));
}

} // namespace chipfall
