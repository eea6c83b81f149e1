#include "content/level_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using chipfall::content::LevelFileError;
using chipfall::content::ParseLevel;

// A hostile file of nested brackets, under every place a value can stand, is refused
// with a message, not a stack overflow.
TEST(LevelFileInput, DeeplyNestedJsonIsRefusedWithoutCrashing) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string cases[] = {
      deep,
      R"({"width": 3, "height": 3, "chipCount": 4, "junk": )" + deep + "}",
      R"({"width": 3, "height": 3, "chipCount": 4, "target": )" + deep + "}",
      R"({"width": 3, "height": 3, "chipCount": 4, "chip": )" + deep + "}",
      R"({"width": )" + deep + "}",
  };
  for (const std::string& text : cases)
    EXPECT_THROW(ParseLevel(text, "deep.json"), LevelFileError) << text.substr(0, 60);
}

} // namespace
