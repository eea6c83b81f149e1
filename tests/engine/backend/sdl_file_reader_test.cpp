// Needs the SDL backend; a headless-only build leaves it out.
#ifdef CHIPFALL_HAS_SDL

#include "content/level_file.hpp"
#include "engine/backend/sdl/sdl_file_reader.hpp"
#include "tests/support/data_readers.hpp"
#include "tests/support/level_files.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using chipfall::content::LevelFileError;
using chipfall::content::LevelToText;
using chipfall::content::ListLevelFiles;
using chipfall::content::LoadLevelFile;
using chipfall::testsupport::ScopedDataReader;
using chipfall::testsupport::UnlistableReader;

const fs::path kLevels = chipfall::testsupport::SourceLevels();

std::string LoadError(const fs::path& file) {
  return chipfall::testsupport::LevelFileErrorOf([&] { LoadLevelFile(file); });
}

// Desktop files open through SDL_RWFromFile too, so the window's reader reads the levels
// the player gets, byte for byte and level for level.
TEST(SdlFileReader, ReadsEveryLevelAsThePlainReaderDoes) {
  const engine::PlainFileReader plain;
  const engine::SdlFileReader sdl;
  const std::vector<fs::path> files = ListLevelFiles(kLevels);
  ASSERT_GE(files.size(), 8u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const engine::DataFileRead a = plain.Read(file, 1 << 20);
    const engine::DataFileRead b = sdl.Read(file, 1 << 20);
    ASSERT_EQ(b.outcome, engine::DataFileRead::Outcome::Read);
    EXPECT_FALSE(b.bytes.empty());
    EXPECT_EQ(b.bytes, a.bytes);
    EXPECT_TRUE(sdl.Has(file));
    const std::string expected = LevelToText(LoadLevelFile(file));
    const ScopedDataReader use(sdl);
    EXPECT_EQ(LevelToText(LoadLevelFile(file)), expected);
  }
  // Where the folder can be listed SDL's reader lists it; the list is the same.
  const ScopedDataReader use(sdl);
  EXPECT_EQ(ListLevelFiles(kLevels), files);
}

// What an APK gives: files that open but a folder that does not list. The level list is
// then the index's, and the same.
TEST(SdlFileReader, TheIndexListsTheLevelsInOrderWhereTheFolderCannotBeListed) {
  const std::vector<fs::path> listed = ListLevelFiles(kLevels);
  const engine::SdlFileReader sdl;
  const UnlistableReader assets(sdl);
  const ScopedDataReader use(assets);
  EXPECT_EQ(ListLevelFiles(kLevels), listed);
  const fs::path folder = chipfall::testsupport::TempPath("sdl-no-index");
  fs::create_directories(folder);
  EXPECT_EQ(
      [&] {
        try {
          ListLevelFiles(folder);
        } catch (const LevelFileError& e) {
          return std::string(e.what());
        }
        return std::string();
      }(),
      (folder / "index.txt").string() + ": no such file; the level files of " + folder.string() +
          " cannot be listed here, so this index must name them, one a line");
}

TEST(SdlFileReader, AFileThatCannotBeReadGivesTheSameLineThroughEitherReader) {
  const fs::path folder = chipfall::testsupport::TempPath("sdl-unreadable");
  fs::remove_all(folder);
  fs::create_directories(folder / "folder.json");
  std::ofstream(folder / "big.json", std::ios::binary) << std::string((1 << 20) + 1, ' ');
  std::ofstream(folder / "empty.json", std::ios::binary);
  std::ofstream(folder / "bad.json", std::ios::binary) << R"({"width": 3, "height": 1, "chipCount": 9})";
  // stdio would wait for a writer on a pipe; it is refused before it is opened.
  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  // An empty file is the parser's to refuse, after either reader read it whole.
  std::string emptyLine;
  try {
    chipfall::content::ParseLevel("", (folder / "empty.json").string());
  } catch (const LevelFileError& e) {
    emptyLine = e.what();
  }
  ASSERT_NE(emptyLine, "");
  struct Case {
    fs::path file;
    std::string line; // after "FILE: ", or the whole line
    bool has;         // there to be read
  };
  const Case cases[] = {
      {folder / "absent.json", "no such file", false},
      {folder / "folder.json", "not a regular file", false},
      {folder / "pipe.json", "not a regular file", false},
      {"/dev/null", "not a regular file", false},
      {folder / "big.json", "too large for a level file (1048577 bytes, at most 1048576)", true},
      {folder / "empty.json", emptyLine, true},
      {folder / "bad.json", "chipCount: must be from 1 to 6, not 9", true},
  };
  const engine::PlainFileReader plain;
  const engine::SdlFileReader sdl;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const std::string line = c.line == emptyLine ? emptyLine : c.file.string() + ": " + c.line;
    EXPECT_EQ(LoadError(c.file), line);
    EXPECT_EQ(plain.Has(c.file), c.has);
    EXPECT_EQ(sdl.Has(c.file), c.has);
    const ScopedDataReader use(sdl);
    EXPECT_EQ(LoadError(c.file), line);
  }
}

} // namespace

#endif
