/*
 * Runs one table of texts through std::from_chars, ParseFloatWithStrtof and ParseFloat, taking
 * from_chars as the reference for which texts are accepted and for the value of those that are.
 */
#include "engine/core/parse_float.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace chipfall {
namespace {

// The strtof fallback of the web build takes exactly what from_chars takes, with the
// same value.
TEST(ParseFloat, TheStrtofFallbackAgreesWithFromChars) {
  const char* texts[] = {
      "0",    "-0",   "10.5",  "-40",   ".5",    "5.",     "1e3",      "1E-3", "2.5e+2", "inf",
      "-inf", "nan",  "NaN",   "1e39",  "-1e39", "1e-50",  "",         " 1",   "+1",     "1 ",
      "0x10", "-0x1", "0X1p3", "1,5",   "--1",   "-",      "e5",       "1e",   "1.2.3",  "- 1",
      "-+1",  "\t2",  "3f",    "1e400", "abc",   "infini", "infinity",
  };
  for (const std::string text : texts) {
    SCOPED_TRACE("'" + text + "'");
    // None of the texts spells 7, so a 7 left afterwards shows that nothing was written.
    float expected = 7.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // Reading from_chars alone would accept a valid prefix: "0x10" gives 0 with ptr on the x, so
    // the end check refuses it.
    const bool accepted = !text.empty() && ec == std::errc{} && ptr == text.data() + text.size();
    float byStrtof = 7.0f;
    float byParse = 7.0f;
    EXPECT_EQ(engine::ParseFloatWithStrtof(text, byStrtof), accepted);
    EXPECT_EQ(engine::ParseFloat(text, byParse), accepted);
    if (!accepted) {
      EXPECT_EQ(byStrtof, 7.0f) << "a refused text leaves the value alone";
    } else if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(byStrtof));
    } else {
      EXPECT_EQ(byStrtof, expected);
      EXPECT_EQ(byParse, expected);
    }
  }
}

} // namespace
} // namespace chipfall
