// The level list of a folder that cannot be listed (an Android app's assets) comes from
// its index.txt, and every level file is read through the installed data reader.

#include "content/level_file.hpp"
#include "tests/support/data_readers.hpp"
#include "tests/support/level_files.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using chipfall::content::LevelFileError;
using chipfall::content::LevelToText;
using chipfall::content::ListLevelFiles;
using chipfall::content::LoadLevelFile;
using chipfall::testsupport::MemoryReader;
using chipfall::testsupport::ScopedDataReader;
using chipfall::testsupport::UnlistableReader;

const fs::path kLevels = chipfall::testsupport::SourceLevels();

const std::string kLevel = R"({"width": 3, "height": 2, "chipCount": 4, "moveCount": 5})";

// A fresh folder of level files (each a small valid level) and an index with this text.
fs::path Folder(const std::string& name, const std::vector<std::string>& levels,
                const std::optional<std::string>& index) {
  const fs::path folder = chipfall::testsupport::TempPath("index-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const std::string& level : levels)
    std::ofstream(folder / level, std::ios::binary) << kLevel;
  if (index)
    std::ofstream(folder / "index.txt", std::ios::binary) << *index;
  return folder;
}

std::string ListError(const fs::path& folder) {
  return chipfall::testsupport::LevelFileErrorOf([&] { ListLevelFiles(folder); });
}

// The game's own index is what an APK's level list is read from; a level added to the
// folder but not to the index would be missing there, one named but gone an error.
TEST(LevelIndex, TheStarterLevelsIndexNamesEveryLevel) {
  const std::vector<fs::path> listed = ListLevelFiles(kLevels);
  ASSERT_GE(listed.size(), 8u);
  const engine::PlainFileReader plain;
  const UnlistableReader unlistable(plain);
  const ScopedDataReader use(unlistable);
  EXPECT_EQ(ListError(kLevels), "");
  EXPECT_EQ(ListLevelFiles(kLevels), listed)
      << "content/levels/index.txt is out of date; write it again with\n"
         "  (cd content/levels && ls *.json) > content/levels/index.txt";
}

TEST(LevelIndex, AFolderThatCannotBeListedIsReadInFileNameOrder) {
  // Out of order, a blank line, a line ended the Windows way and no last newline.
  const fs::path folder =
      Folder("order", {"10-c.json", "02-b.json", "01-a.json"}, "10-c.json\n\n01-a.json\r\n02-b.json");
  const engine::PlainFileReader plain;
  // Listed, the folder's files make the list; the index plays no part.
  std::ofstream(folder / "03-not-indexed.json") << kLevel;
  const std::vector<fs::path> listedFiles = ListLevelFiles(folder);
  EXPECT_EQ(listedFiles, (std::vector<fs::path>{folder / "01-a.json", folder / "02-b.json",
                                                folder / "03-not-indexed.json", folder / "10-c.json"}));
  const UnlistableReader unlistable(plain);
  const ScopedDataReader use(unlistable);
  EXPECT_EQ(ListLevelFiles(folder),
            (std::vector<fs::path>{folder / "01-a.json", folder / "02-b.json", folder / "10-c.json"}));
  // An index of blank lines names no levels; the program says there are none.
  EXPECT_TRUE(ListLevelFiles(Folder("empty", {}, "\n\n")).empty());
}

TEST(LevelIndex, AMissingOrStaleIndexIsAnErrorNamingIt) {
  struct Case {
    const char* what;
    std::vector<std::string> levels;
    std::optional<std::string> index;
    std::string message; // after "FOLDER/index.txt: "
  };
  const Case cases[] = {
      {"no index",
       {"01-a.json"},
       std::nullopt,
       "no such file; the level files of FOLDER cannot be listed here, so this index must name them, one a "
       "line"},
      {"a level gone",
       {"01-a.json"},
       "01-a.json\n02-b.json\n",
       "line 2: 02-b.json is not in FOLDER (the index is out of date)"},
      {"named twice",
       {"01-a.json", "02-b.json"},
       "01-a.json\n02-b.json\n01-a.json\n",
       "line 3: 01-a.json is named twice"},
      {"not a level file",
       {"01-a.json"},
       "01-a.json\nnotes.txt\n",
       "line 2: \"notes.txt\" is not a level file name (NAME.json)"},
      {"a path",
       {"01-a.json"},
       "../01-a.json\n",
       "line 1: \"../01-a.json\" is not a level file name (NAME.json)"},
      {"a control character",
       {"01-a.json"},
       "01-a\x1b.json\n",
       "line 1: 01-a\\x1B.json is not in FOLDER (the index is out of date)"},
  };
  const engine::PlainFileReader plain;
  const UnlistableReader unlistable(plain);
  const ScopedDataReader use(unlistable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Folder("bad", c.levels, c.index);
    std::string message = c.message;
    for (size_t at; (at = message.find("FOLDER")) != std::string::npos;)
      message.replace(at, 6, folder.string());
    EXPECT_EQ(ListError(folder), (folder / "index.txt").string() + ": " + message);
  }
}

// Nothing of this is on disk: the loader and the list read only through the reader.
TEST(LevelIndex, TheLoaderAndTheListGoThroughTheInstalledReader) {
  MemoryReader assets;
  assets.files["levels/index.txt"] = "02-b.json\n01-a.json\n";
  assets.files["levels/01-a.json"] = kLevel;
  assets.files["levels/02-b.json"] = R"({"width": 4, "height": 4, "chipCount": 5, "moveCount": 9})";
  {
    const ScopedDataReader use(assets);
    const std::vector<fs::path> files = ListLevelFiles("levels");
    ASSERT_EQ(files, (std::vector<fs::path>{"levels/01-a.json", "levels/02-b.json"}));
    EXPECT_EQ(LoadLevelFile(files[1]).width, 4);
    EXPECT_EQ(LoadLevelFile(files[0]).moveCount, 5);
    assets.files["levels/02-b.json"] = std::string(2 << 20, ' ');
    try {
      LoadLevelFile(files[1]);
      ADD_FAILURE() << "loaded";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "levels/02-b.json: too large for a level file (2097152 bytes, at most 1048576)");
    }
  }
  // The plain reader is back: no such files.
  EXPECT_THROW(LoadLevelFile("levels/01-a.json"), LevelFileError);
}

} // namespace
