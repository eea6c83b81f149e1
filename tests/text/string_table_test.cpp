/*
 * Checks the two language tables, how values are put into their texts, how a language is chosen
 * and stored, and that captions stay in the tables. The table check collects Chinese first and
 * compares English with it key by key. The language is reached without naming a runtime, while the
 * choice is kept in a runtime's store, so the storage test uses two runtimes with in-memory stores
 * to stand for two plays. The last test reads the source tree from disk and passes its text
 * through a small literal scanner.
 */
#include "engine/core/key_value_store.hpp"
#include "engine/runtime.hpp"
#include "game/text/language.hpp"
#include "game/text/string_table.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace chipfall {
namespace {

// The "{N}" marks an entry holds, so both languages put in the same values.
std::set<char> Marks(const std::string& text) {
  std::set<char> marks;
  // Comparing i + 2 with the size keeps short texts from underflowing the unsigned arithmetic. In
  // "Level {0}" the brace is at 6 and the size is 9, so 8 < 9 lets the mark be read. A mark is one
  // character wide: "{10}" would not be collected.
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 2] == '}')
      marks.insert(text[i + 1]);
  return marks;
}

TEST(StringTables, EachLanguageHasEveryKeyOnceWithTheSameValueMarks) {
  // Filled on the first pass of the loop, so Chinese has to stay first in the list for English to
  // have something to compare with.
  std::map<int, std::string> chinese;
  for (const Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(LanguageCode(language));
    std::map<int, int> seen;
    for (const TextEntry& entry : StringsOf(language)) {
      const int key = static_cast<int>(entry.key);
      ASSERT_GE(key, 0);
      ASSERT_LT(key, static_cast<int>(TextKey::Count));
      ++seen[key];
      EXPECT_NE(std::string(entry.text), "") << "key " << key;
      if (language == Language::Chinese)
        chinese[key] = entry.text;
      else
        EXPECT_EQ(Marks(entry.text), Marks(chinese[key])) << "key " << key << ": " << entry.text;
    }
    // Indexing a missing key creates a count of 0, so a forgotten entry fails here just as a
    // doubled one does with 2.
    for (int key = 0; key < static_cast<int>(TextKey::Count); ++key)
      EXPECT_EQ(seen[key], 1) << "key " << key << " appears " << seen[key] << " times";
  }
}

TEST(StringTables, FormatPutsTheValuesWhereEachLanguageWantsThem) {
  EXPECT_EQ(FormatIn(Language::Chinese, TextKey::LevelNumber, std::vector<std::string>{"4"}), "等级 4");
  EXPECT_EQ(FormatIn(Language::English, TextKey::LevelNumber, std::vector<std::string>{"12"}), "Level 12");
  // A value missing leaves its mark, so the gap shows instead of vanishing.
  EXPECT_EQ(FormatIn(Language::English, TextKey::LevelNumber, std::vector<std::string>{}), "Level {0}");
}

TEST(Language, ChineseUntilChosenThenAppliedAndStored) {
  engine::Runtime runtime(1);
  runtime.store.OpenInMemory();
  EXPECT_EQ(CurrentLanguage(), Language::Chinese);
  EXPECT_EQ(Tr(TextKey::MovesCaption), "步数");
  const int before = LanguageRevision();

  SetLanguage(runtime.store, Language::English);
  EXPECT_EQ(Tr(TextKey::MovesCaption), "Moves");
  // Tested for growth, not for a fixed value, so earlier language changes in the same process do
  // not matter.
  EXPECT_GT(LanguageRevision(), before);
  EXPECT_EQ(runtime.store.GetInt("Language"), 1);

  // A later play reads what was kept; a value no build knows reads as the default.
  engine::Runtime later(1);
  later.store.OpenInMemory();
  later.store.SetInt("Language", 1);
  UseStoredLanguage(later.store);
  EXPECT_EQ(CurrentLanguage(), Language::English);
  later.store.SetInt("Language", 7);
  UseStoredLanguage(later.store);
  EXPECT_EQ(CurrentLanguage(), Language::Chinese);
}

TEST(Language, CodesReadBothWaysAndRefuseOthers) {
  for (const Language language : {Language::Chinese, Language::English})
    EXPECT_EQ(ParseLanguage(LanguageCode(language)), language);
  // Matching is exact: upper case and a trailing space are refused like an unknown code.
  for (const char* code : {"", "ZH", "fr", "en "})
    EXPECT_FALSE(ParseLanguage(code)) << code;
}

// The string literals of one C++ file, comments and character literals left out.
std::vector<std::string> StringLiterals(const std::string& code) {
  std::vector<std::string> out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos)
        break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos)
        break;
      ++i;
    } else if (code[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1]))) {
      continue; // a digit separator: 10'000
    } else if (code[i] == '\'' || code[i] == '"') {
      const char quote = code[i];
      std::string literal;
      // Runs to the matching quote, so slashes inside a literal are never taken for a comment. A
      // backslash is kept together with the character after it, so an escaped quote does not end
      // the literal.
      for (++i; i < code.size() && code[i] != quote; ++i) {
        if (code[i] == '\\')
          literal += code[i++];
        literal += code[i];
      }
      // Character literals are scanned too, since one holding a double quote would otherwise open
      // a false string.
      if (quote == '"')
        out.push_back(literal);
    }
  }
  return out;
}

TEST(StringTables, NoTextOfEitherLanguageIsWrittenInCode) {
  // Words of the tables' languages are the only non-ASCII literals a caption can be, so
  // any such literal outside the tables is a caption that escaped them.
  const std::filesystem::path root = CHIPFALL_TESTS_ROOT;
  const std::set<std::string> tables = {"strings_zh.cpp", "strings_en.cpp"};
  int files = 0;
  for (const char* folder : {"game", "content", "app", "engine"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if ((ext != ".cpp" && ext != ".hpp") || tables.count(entry.path().filename().string()))
        continue;
      ++files;
      std::ifstream in(entry.path());
      const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& literal : StringLiterals(code))
        for (const unsigned char c : literal)
          if (c >= 0x80) {
            ADD_FAILURE() << entry.path().lexically_relative(root).string() << ": \"" << literal << "\"";
            break;
          }
    }
  // Without this count, a wrong root with empty folders would pass with nothing scanned.
  EXPECT_GT(files, 50) << "the sources were not found under " << root;
}

} // namespace
} // namespace chipfall
