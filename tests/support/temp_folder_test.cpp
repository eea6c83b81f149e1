#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The files a test writes go to its process's own folder, not to the shared /tmp, and
// so does the progress store of the programs it starts.
TEST(TempFolder, TestFilesGoToAFolderOfTheirOwn) {
  const fs::path folder = fs::temp_directory_path();
  EXPECT_EQ(folder.filename().string().rfind("chipfall-tests-", 0), 0u) << folder;
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(chipfall::testsupport::TempPath("x.json").parent_path(), folder);
  const char* data = std::getenv("CHIPFALL_DATA_DIR");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(fs::path(data).parent_path(), folder);
}

} // namespace
