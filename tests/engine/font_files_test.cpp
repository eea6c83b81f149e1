// Needs the SDL backend; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/font_files.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace chipfall {
namespace {

namespace fs = std::filesystem;

// Fonts shipped under the data folder come before the system's.
TEST(FontFiles, ShippedFontsComeFirst) {
  const fs::path data = testsupport::TempPath("font_files");
  fs::remove_all(data);
  fs::create_directories(data / "fonts");
  for (const char* name : {"latin.ttf", "cjk.ttf"})
    std::ofstream(data / "fonts" / name) << "font";
  const engine::FontFiles fonts = engine::FindFontFiles(data);
  EXPECT_EQ(fonts.latin, (data / "fonts" / "latin.ttf").string());
  EXPECT_EQ(fonts.cjk, (data / "fonts" / "cjk.ttf").string());
  // No bold shipped: the system's, or else the regular one.
  EXPECT_FALSE(fonts.latinBold.empty());
  EXPECT_EQ(fonts.problem, "");
  fs::remove_all(data);
}

} // namespace
} // namespace chipfall

#endif
