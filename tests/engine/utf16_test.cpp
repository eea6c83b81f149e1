#include "engine/core/utf16.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf16, TextCrossesBothWaysUnchanged) {
  const char* texts[] = {
      "", "AD_Insert", "播放广告，type：", "ü é ß", "\xF0\x9F\x98\x80 beyond U+FFFF",
  };
  for (const char* text : texts)
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("播放"), u"播放");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\0')), std::string(1, '\0'));
}

TEST(Utf16, WhatIsNoValidTextBecomesTheReplacementCharacter) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},                                     // a byte that begins nothing
      {"\xE6\x92", u"\uFFFD\uFFFD"},                     // cut short: each byte on its own
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate written in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8.size();
  // Lone halves of a pair in UTF-16.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDE00), u'b'}), "\xEF\xBF\xBD"
                                                                 "b");
}

} // namespace
} // namespace engine
