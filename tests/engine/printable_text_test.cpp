/*
 * Runs a table of byte strings through PrintableText and compares the results: valid UTF-8 passes
 * unchanged, while control characters and malformed bytes come out as visible escapes.
 */
#include "engine/core/printable_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableText, KeepsPrintableTextAndEscapesWhatATerminalWouldObey) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "moveCount", "moveCount"},
      {"empty", "", ""},
      {"backslash stays", "a\\nb", "a\\nb"},
      {"newline", "a\nb", "a\\x0Ab"},
      {"carriage return", "a\rb", "a\\x0Db"},
      {"escape sequence", "\x1b[31mred", "\\x1B[31mred"},
      {"nul keeps the rest", std::string("a\0b", 3), "a\\x00b"},
      {"delete", "a\x7f", "a\\x7F"},
      {"two-byte letter", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"three-byte letter", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"four-byte letter", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
      {"C1 control (CSI)",
       "\xC2\x9B"
       "31m",
       "\\u009B31m"},
      {"first byte after C1", "\xC2\xA0", "\xC2\xA0"},
      {"lone continuation", "a\x80z", "a\\x80z"},
      {"invalid byte", "\xFF", "\\xFF"},
      {"cut sequence at the end", "a\xC3", "a\\xC3"},
      {"cut sequence before ASCII", "\xE2\x82z", "\\xE2\\x82z"},
      {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::PrintableText(c.in), c.out) << c.what;
}

} // namespace
