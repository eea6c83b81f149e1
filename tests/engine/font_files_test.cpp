// Needs the SDL backend; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "engine/backend/sdl/font_files.hpp"
#include "tests/support/data_readers.hpp"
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
  engine::DataFolder folder;
  folder.found = data;
  const engine::FontFiles fonts = engine::FindFontFiles(folder);
  EXPECT_EQ(fonts.latin, (data / "fonts" / "latin.ttf").string());
  EXPECT_EQ(fonts.cjk, (data / "fonts" / "cjk.ttf").string());
  // No bold shipped: the system's, or else the regular one.
  EXPECT_FALSE(fonts.latinBold.empty());
  EXPECT_EQ(fonts.problem, "");
  fs::remove_all(data);
}

// An Android app's fonts are assets: found through the data reader, by their names.
TEST(FontFiles, ShippedFontsAreFoundThroughTheDataReader) {
  testsupport::MemoryReader assets;
  assets.files["fonts/latin.ttf"] = "font";
  assets.files["fonts/latin-bold.ttf"] = "font";
  assets.files["fonts/cjk.ttf"] = "font";
  const testsupport::ScopedDataReader use(assets);
  engine::DataFolder data;
  data.inAppAssets = true;
  const engine::FontFiles fonts = engine::FindFontFiles(data);
  EXPECT_EQ(fonts.latin, "fonts/latin.ttf");
  EXPECT_EQ(fonts.latinBold, "fonts/latin-bold.ttf");
  EXPECT_EQ(fonts.cjk, "fonts/cjk.ttf");
  EXPECT_EQ(fonts.problem, "");
}

} // namespace
} // namespace chipfall

#endif
