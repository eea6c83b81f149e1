// Every test process works in a temporary folder of its own: TMPDIR points into it (so
// std::filesystem::temp_directory_path(), mkstemp and the program runs started from a
// test all land there), and it is removed with everything in it when the tests end.
// ctest runs each test as a process of its own, side by side, so none sees another's
// files. The game's progress store goes there too, away from the player's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class TempFolder final : public ::testing::Environment {
public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "chipfall-tests-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder in " << pattern;
    folder_ = pattern;
    Replace("TMPDIR", folder_.string(), tmpdir_);
    Replace("CHIPFALL_DATA_DIR", (folder_ / "data").string(), dataDir_);
  }

  void TearDown() override {
    Restore("TMPDIR", tmpdir_);
    Restore("CHIPFALL_DATA_DIR", dataDir_);
    std::error_code ignored;
    if (!folder_.empty())
      fs::remove_all(folder_, ignored);
  }

private:
  static void Replace(const char* name, const std::string& value, std::optional<std::string>& old) {
    if (const char* was = std::getenv(name))
      old = was;
    ::setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const std::optional<std::string>& old) {
    if (old)
      ::setenv(name, old->c_str(), 1);
    else
      ::unsetenv(name);
  }

  fs::path folder_;
  std::optional<std::string> tmpdir_;
  std::optional<std::string> dataDir_;
};

[[maybe_unused]] ::testing::Environment* const kTempFolder =
    ::testing::AddGlobalTestEnvironment(new TempFolder);

} // namespace
