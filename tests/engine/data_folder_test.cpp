/*
 * Builds throwaway folder trees and checks which one FindDataFolder picks, then checks which file
 * DefaultPath names for a given environment. Places owns a tree and describes it as a DataSearch;
 * a test creates levels folders before it searches, and may add more and search again, as the
 * result follows what exists at the call. The assets test also puts a MemoryReader in place as the
 * data reader, and the progress test works through environment variables alone.
 */
#include "engine/core/data_folder.hpp"
#include "engine/core/key_value_store.hpp"
#include "tests/support/data_readers.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace chipfall {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

// An installed copy (prefix/bin/chipfall beside prefix/share/chipfall), a source tree
// and a configured install folder, each made with a levels folder or not.
struct Places {
  // Whatever an earlier run left under this root goes first: a stale levels folder would change
  // which place wins.
  explicit Places(const std::string& name) : root(testsupport::TempPath("data_folder_" + name)) {
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
  }
  ~Places() { fs::remove_all(root); }
  fs::path Beside() const { return root / "prefix" / "share" / "chipfall"; }
  fs::path Source() const { return root / "src" / "content"; }
  fs::path Install() const { return root / "usr" / "share" / "chipfall"; }
  fs::path Override() const { return root / "mine"; }
  // An empty levels folder is enough for a place to count. Missing parents are made too, so the
  // place itself need not exist yet.
  static void WithLevels(const fs::path& folder) { fs::create_directories(folder / "levels"); }

  engine::DataSearch Search(std::string overridePath = {}) const {
    engine::DataSearch s;
    s.overridePath = std::move(overridePath);
    // No such file is created; only its path matters. From root/prefix/bin/chipfall and
    // share/chipfall the search arrives at root/prefix/share/chipfall, the folder Beside() gives.
    s.executable = root / "prefix" / "bin" / "chipfall";
    s.relativeData = fs::path("share") / "chipfall";
    s.sourceData = Source();
    s.installData = Install();
    return s;
  }
  fs::path root;
};

TEST(DataFolder, TheFirstPlaceWithLevelsWinsInOrder) {
  struct Case {
    const char* what;
    bool beside, source, install;
    int expected; // 0 none, 1 beside, 2 source, 3 install
  };
  const Case cases[] = {
      {"all-three", true, true, true, 1},
      {"a-build-tree-run", false, true, true, 2},
      {"only-the-configured-prefix", false, false, true, 3},
      {"nothing", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Places p(c.what);
    if (c.beside)
      Places::WithLevels(p.Beside());
    if (c.source)
      Places::WithLevels(p.Source());
    if (c.install)
      Places::WithLevels(p.Install());
    // A folder without levels/ is passed over.
    fs::create_directories(p.Beside());
    const engine::DataFolder found = engine::FindDataFolder(p.Search());
    // Indexed by Case::expected: 2 picks p.Source(), and 0 picks the empty path that a failed
    // search leaves in found.
    const fs::path expected[] = {{}, p.Beside(), p.Source(), p.Install()};
    EXPECT_EQ(found.found, expected[c.expected]);
    EXPECT_EQ(found.Problem().empty(), c.expected != 0);
  }
}

TEST(DataFolder, TheOverrideIsTheOnlyPlaceLookedAt) {
  Places p("override");
  Places::WithLevels(p.Beside());
  // Beside() has levels, yet nothing is found: an override without levels does not fall back to
  // the other places.
  EXPECT_EQ(engine::FindDataFolder(p.Search(p.Override().string())).found, fs::path());
  Places::WithLevels(p.Override());
  EXPECT_EQ(engine::FindDataFolder(p.Search(p.Override().string())).found, p.Override());
}

TEST(DataFolder, TheProblemNamesEveryPlaceTriedAndTheOverride) {
  Places p("problem");
  const engine::DataFolder none = engine::FindDataFolder(p.Search());
  // Beside, source and install; with no override set, each is tried and listed.
  ASSERT_EQ(none.tried.size(), 3u);
  const std::string problem = none.Problem();
  for (const fs::path& place : none.tried)
    EXPECT_NE(problem.find(place.string()), std::string::npos) << problem;
  EXPECT_NE(problem.find("CHIPFALL_DATA_PATH"), std::string::npos) << problem;
}

// An Android app's data is its assets, named from their root and found by their index.
TEST(DataFolder, TheAppsAssetsCountLastWhenTheyHoldTheLevelIndex) {
  Places p("assets");
  engine::DataSearch search = p.Search();
  search.appAssets = true;
  // Declared before the ScopedDataReader that refers to it, so it is destroyed after it.
  testsupport::MemoryReader assets;
  const testsupport::ScopedDataReader use(assets);
  const engine::DataFolder none = engine::FindDataFolder(search);
  EXPECT_FALSE(none.Found());
  EXPECT_NE(none.Problem().find("the app's assets (levels/index.txt)"), std::string::npos) << none.Problem();

  assets.files["levels/index.txt"] = "01-a.json\n";
  const engine::DataFolder found = engine::FindDataFolder(search);
  EXPECT_TRUE(found.Found());
  EXPECT_TRUE(found.inAppAssets);
  // Found in the assets, the folder is the empty path, since empty / "levels" is just "levels". An
  // empty found therefore does not mean failure here; Found() and inAppAssets tell the two apart.
  EXPECT_EQ(found.found / "levels", fs::path("levels"));
  EXPECT_EQ(found.Problem(), "");
  // A folder of the file system still comes first.
  Places::WithLevels(p.Install());
  // Install() is the last of the file system places, so beating the assets from there shows that
  // they come after all three.
  EXPECT_EQ(engine::FindDataFolder(search).found, p.Install());
  EXPECT_FALSE(engine::FindDataFolder(search).inAppAssets);
}

// Where the progress goes, by the environment.
TEST(ProgressPath, FollowsTheXdgRulesAndSaysWhereItSavesWithoutHome) {
  struct Case {
    const char* what;
    std::optional<std::string> dataDir, xdg, home;
    std::string expected; // empty: the user's home from the system, with a note
  };
  const Case cases[] = {
      {"the override", "/o", "/x", "/h", "/o/progress.json"},
      {"an absolute XDG_DATA_HOME", std::nullopt, "/x", "/h", "/x/chipfall/progress.json"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, "x/y", "/h",
       "/h/.local/share/chipfall/progress.json"},
      {"an empty XDG_DATA_HOME is ignored", std::nullopt, "", "/h", "/h/.local/share/chipfall/progress.json"},
      {"no HOME", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three variables are set or cleared in every case, so the environment of whoever runs the
    // test cannot leak into the result. A missing value and an empty one are separate inputs.
    const ScopedEnv dataDir("CHIPFALL_DATA_DIR", c.dataDir);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    std::string note;
    const fs::path path = engine::KeyValueStore::DefaultPath(&note);
    if (!c.expected.empty()) {
      EXPECT_EQ(path, fs::path(c.expected));
      EXPECT_EQ(note, "");
    } else {
      // This path depends on the account running the test, so only its form is checked, and that
      // the note names it.
      EXPECT_TRUE(path.is_absolute()) << path;
      EXPECT_NE(note.find(path.string()), std::string::npos) << note;
    }
  }
}

} // namespace
} // namespace chipfall
