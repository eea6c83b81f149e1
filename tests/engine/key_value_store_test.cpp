#include "engine/core/key_value_store.hpp"
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files of a folder whose names start with prefix.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs body in a child process that dies with this one; answers its pid.
pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::_exit(body());
  }
  return pid;
}

// Root reads and writes everything, so the permission cases drop the effective user for
// their scope (the saved one brings it back).
class AsUnprivilegedUser {
public:
  AsUnprivilegedUser() {
    if (::geteuid() != 0)
      return;
    // The tests' own temporary folder is private to its owner; let the other user through
    // (the root group is still ours, so the group gets the same).
    fs::permissions(fs::temp_directory_path(), fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    dropped_ = ::seteuid(65534) == 0;
  }
  ~AsUnprivilegedUser() {
    if (dropped_ && ::seteuid(0) != 0)
      std::abort();
  }
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
  bool PermissionsApply() const { return dropped_ || ::geteuid() != 0; }

private:
  bool dropped_ = false;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "progress.json";
    log.SetEcho(false);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  fs::path dir, path;
  engine::Log log;
};

TEST_F(KeyValueStoreTest, RoundTripAndAbsentKeys) {
  {
    engine::KeyValueStore s;
    s.Open(path, &log);
    EXPECT_EQ(s.GetInt("Complete_1"), 0);
    s.SetInt("Complete_1", 1);
    s.SetInt("Best_Score_1", 1234);
  }
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("Complete_1"), 1);
  EXPECT_EQ(s.GetInt("Best_Score_1"), 1234);
  EXPECT_EQ(s.GetInt("Best_Score_2"), 0);
  EXPECT_EQ(FilesStartingWith(dir, "progress.json.tmp"), std::vector<std::string>{});
}

TEST_F(KeyValueStoreTest, ValuesAtTheEdgesOfTheRangesAreRead) {
  // Exactly as large as a file may be.
  std::string text = "{\"low\": -2147483648, \"high\": 2147483647}";
  text.resize(engine::KeyValueStore::kMaxFileBytes, ' ');
  Write(text);
  ASSERT_EQ(fs::file_size(path), engine::KeyValueStore::kMaxFileBytes);
  engine::LogCapture capture(log);
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("low"), INT32_MIN);
  EXPECT_EQ(s.GetInt("high"), INT32_MAX);
  EXPECT_TRUE(capture.Entries().empty());
}

// Each damage lands in a copy of its own; none overwrites an earlier one, which may hold
// the real progress.
TEST_F(KeyValueStoreTest, EveryDamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::vector<std::string> damaged = {
      "{not json",
      "",
      "[1,2]",
      "{\"a\": \"text\"}",
      "{\"a\": 99999999999}",
      "{\"a\": 18446744073709551615}", // would read as -1 as a signed number
      "{\"a\": 1e309}",                // too big for a double
      "{\"a\": 1.5}",
      "{}" + std::string(engine::KeyValueStore::kMaxFileBytes, ' '), // valid, but over the cap
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": " + damaged[i].substr(0, 30));
    Write(damaged[i]);
    engine::LogCapture capture(log);
    engine::KeyValueStore s;
    s.Open(path, &log);
    EXPECT_TRUE(s.Values().empty());
    EXPECT_TRUE(s.Persistent());
    const fs::path aside = dir / ("progress.json.damaged-" + std::to_string(i + 1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is damaged"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "moved it to " + aside.string()));
    EXPECT_FALSE(fs::exists(path));
    for (std::size_t earlier = 0; earlier <= i; ++earlier)
      EXPECT_EQ(ReadText(dir / ("progress.json.damaged-" + std::to_string(earlier + 1))), damaged[earlier]);
    s.SetInt("k", 2);
    engine::KeyValueStore again;
    again.Open(path, &log);
    EXPECT_EQ(again.Values(), (std::map<std::string, int>{{"k", 2}}));
  }
}

// Nothing but a regular file is read, moved or replaced: a directory keeps its contents,
// a FIFO does not hang the start, a device is not read forever.
TEST_F(KeyValueStoreTest, APathThatIsNoFileIsRefusedAndProgressStaysInMemory) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;
    std::function<bool(const fs::path&)> untouched;
  };
  const std::vector<Case> cases = {
      {"directory",
       [](const fs::path& p) {
         fs::create_directory(p);
         std::ofstream(p / "inside") << "kept";
       },
       "is a directory",
       [](const fs::path& p) { return fs::is_directory(p) && ReadText(p / "inside") == "kept"; }},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO",
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "is a character device",
       [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(path);
    engine::LogCapture capture(log);
    engine::KeyValueStore s;
    s.Open(path, &log);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.kind));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "in memory only"));
    EXPECT_FALSE(s.Persistent());
    s.SetInt("Complete_1", 1);
    EXPECT_EQ(s.GetInt("Complete_1"), 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(c.untouched(path));
    EXPECT_EQ(FilesStartingWith(dir, "progress.json.damaged"), std::vector<std::string>{});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << "no failing save after the refusal";
  }
}

// An intact file the game may not read is not damage: it is neither moved nor replaced by
// a file of the new keys only. A damaged file that cannot be moved aside stays too, and the
// warning says so.
TEST_F(KeyValueStoreTest, WhatCannotBeReadOrMovedIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::string text;
    fs::perms fileMode, folderMode;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"unreadable intact file", "{\"Complete_1\": 1}", fs::perms::none, fs::perms::all,
       "Could not read progress file"},
      {"damaged file in a read-only folder", "{torn", fs::perms(0444), fs::perms(0555),
       "could not be moved aside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir, fs::perms::all);
    fs::remove(path);
    Write(c.text);
    fs::permissions(path, c.fileMode);
    fs::permissions(dir, c.folderMode);
    engine::LogCapture capture(log);
    {
      AsUnprivilegedUser user;
      ASSERT_TRUE(user.PermissionsApply());
      engine::KeyValueStore s;
      s.Open(path, &log);
      EXPECT_FALSE(s.Persistent());
      s.SetInt("Complete_2", 1);
      EXPECT_EQ(s.GetInt("Complete_2"), 1);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, c.says));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "left as it is"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, "moved it to"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << "no save is tried";
    EXPECT_EQ(ReadText(path), c.text);
    EXPECT_EQ(FilesStartingWith(dir, "progress.json.damaged"), std::vector<std::string>{});
  }
}

// What took the file's place while the game ran is not saved over either.
TEST_F(KeyValueStoreTest, ASaveLeavesAlonePathThatBecameNoFile) {
  engine::KeyValueStore s;
  s.Open(path, &log);
  s.SetInt("Complete_1", 1);
  fs::remove(path);
  fs::create_directory(path);
  std::ofstream(path / "inside") << "kept";
  engine::LogCapture capture(log);
  s.SetInt("Complete_2", 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is a directory"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "left as it is"));
  EXPECT_EQ(ReadText(path / "inside"), "kept");
  EXPECT_EQ(s.GetInt("Complete_2"), 1);
}

TEST_F(KeyValueStoreTest, CrashBetweenWriteAndRenameKeepsOldValueAndTheLeftoverGoes) {
  {
    engine::KeyValueStore s;
    s.Open(path, &log);
    s.SetInt("Complete_3", 1);
  }
  // A crash after the temporary file was written but before the rename leaves it behind.
  std::ofstream(dir / "progress.json.tmp-abc123") << "{\"Complete_3\": 0, \"tor";
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("Complete_3"), 1);
  EXPECT_EQ(FilesStartingWith(dir, "progress.json.tmp"), std::vector<std::string>{});
  s.SetInt("Complete_4", 1);
  engine::KeyValueStore again;
  again.Open(path, &log);
  EXPECT_EQ(again.GetInt("Complete_3"), 1);
  EXPECT_EQ(again.GetInt("Complete_4"), 1);
}

TEST_F(KeyValueStoreTest, UnwritableLocationIsAnErrorNotACrash) {
  engine::LogCapture capture(log);
  engine::KeyValueStore s;
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  s.Open(dir / "blocker" / "progress.json", &log);
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Could not save"));
  EXPECT_TRUE(
      capture.Contains(engine::LogLevel::Error, "cannot create the folder " + (dir / "blocker").string()));
}

// A read-only data folder says what is wrong with it, not what failed after.
TEST_F(KeyValueStoreTest, AReadOnlyFolderIsNamedInTheError) {
  fs::permissions(dir,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  const AsUnprivilegedUser user;
  if (!user.PermissionsApply())
    GTEST_SKIP() << "permissions do not apply to this user";
  engine::LogCapture capture(log);
  engine::KeyValueStore s;
  s.Open(dir / "chipfall" / "progress.json", &log);
  s.SetInt("a", 1);
  EXPECT_TRUE(
      capture.Contains(engine::LogLevel::Error, "cannot create the folder " + (dir / "chipfall").string()))
      << (capture.Entries().empty() ? "" : capture.Entries().back().text);
}

// A link at the progress path is followed and stays a link: the file it points to is saved.
TEST_F(KeyValueStoreTest, ALinkedProgressFileIsSavedWhereItPoints) {
  fs::create_directories(dir / "kept");
  const fs::path target = dir / "kept" / "real.json";
  std::ofstream(target) << R"({"Complete_1": 1})";
  fs::create_symlink(target, path);
  engine::KeyValueStore s;
  s.Open(path, &log);
  EXPECT_EQ(s.GetInt("Complete_1"), 1);
  s.RaiseInt("Complete_2", 1);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(nlohmann::json::parse(ReadText(target)), (nlohmann::json{{"Complete_1", 1}, {"Complete_2", 1}}));
}

TEST_F(KeyValueStoreTest, TheStoresOwnFilesAreKnownByAnyName) {
  std::ofstream(path) << "{}";
  fs::create_hard_link(path, dir / "other-name.json");
  fs::create_symlink(path, dir / "link.json");
  fs::create_directories(dir / "sub");
  struct Case {
    fs::path path;
    bool own;
  };
  const Case cases[] = {
      {path, true},
      {dir / "progress.json.lock", true},
      {dir / "progress.json.tmp-Ab12Cd", true},
      {dir / "progress.json.damaged-3", true},
      {dir / "." / "sub" / ".." / "progress.json", true},
      {dir / "other-name.json", true}, // a hard link
      {dir / "link.json", true},
      {dir / "dump.json", false},
      {dir / "sub" / "progress.json", false},
      {dir / "progress", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::KeyValueStore::IsOwnFile(path, c.path), c.own) << c.path;
  // Relative to the current folder too.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(engine::KeyValueStore::IsOwnFile(path, "progress.json"));
  EXPECT_TRUE(engine::KeyValueStore::IsOwnFile("progress.json", path));
  fs::current_path(before);
}

// Two games on one file: a save lays only its own changes over what the other saved.
TEST_F(KeyValueStoreTest, TwoStoresOnOneFileKeepEachOthersChanges) {
  engine::KeyValueStore first, second;
  first.Open(path, &log);
  first.SetInt("Complete_1", 1);
  second.Open(path, &log);
  first.SetInt("Complete_2", 1);
  second.SetInt("Complete_3", 1);
  EXPECT_EQ(second.GetInt("Complete_2"), 1) << "a save brings in what the other saved";
  first.DeleteKey("Complete_1");
  second.SetInt("Best_Score_3", 40);
  const auto onDisk = [&] {
    engine::KeyValueStore reread;
    reread.Open(path, &log);
    return reread.Values();
  };
  EXPECT_EQ(onDisk(),
            (std::map<std::string, int>{{"Complete_2", 1}, {"Complete_3", 1}, {"Best_Score_3", 40}}));
  first.DeleteAll();
  EXPECT_EQ(onDisk(), (std::map<std::string, int>{}));
  second.SetInt("Complete_5", 1);
  EXPECT_EQ(onDisk(), (std::map<std::string, int>{{"Complete_5", 1}})) << "what was cleared stays cleared";
}

// The file as another process sees it: a complete JSON object of integers, or nullopt.
std::optional<nlohmann::json> ReadComplete(const fs::path& path) {
  const auto json = nlohmann::json::parse(ReadText(path), nullptr, false);
  if (json.is_discarded() || !json.is_object() || json.empty())
    return std::nullopt;
  for (const auto& [key, value] : json.items())
    if (!value.is_number_integer())
      return std::nullopt;
  return json;
}

// Two games saving the same file take turns: a reader never finds it empty or torn, and
// neither loses the other's keys.
TEST_F(KeyValueStoreTest, TwoProcessesSavingOneFileNeverLeaveItIncomplete) {
  constexpr int kSaves = 300;
  {
    engine::KeyValueStore seed;
    seed.Open(path, &log);
    seed.SetInt("seed", 1);
  }
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  const auto writer = [&](const std::string& name) {
    return StartChild([&, name] {
      ::close(start[1]);
      char go;
      if (::read(start[0], &go, 1) != 0)
        return 3;
      engine::Log quiet;
      quiet.SetEcho(false);
      engine::LogCapture errors(quiet);
      engine::KeyValueStore s;
      s.Open(path, &quiet);
      for (int i = 1; i <= kSaves; ++i)
        s.SetInt(name, i);
      return errors.Entries().empty() ? 0 : 1;
    });
  };
  const pid_t a = writer("a"), b = writer("b");
  ::close(start[0]);
  ::close(start[1]); // both start now
  std::map<pid_t, int> exits;
  int reads = 0, incomplete = 0;
  while (exits.size() < 2) {
    if (!ReadComplete(path))
      ++incomplete;
    ++reads;
    int status = 0;
    if (const pid_t done = ::waitpid(-1, &status, WNOHANG); done > 0)
      exits[done] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  EXPECT_EQ(incomplete, 0) << "of " << reads << " reads";
  EXPECT_EQ(exits, (std::map<pid_t, int>{{a, 0}, {b, 0}})) << "every save of both writers succeeded";
  const auto final = ReadComplete(path);
  ASSERT_TRUE(final);
  EXPECT_EQ(*final, (nlohmann::json{{"seed", 1}, {"a", kSaves}, {"b", kSaves}}))
      << "each kept the other's progress";
  EXPECT_EQ(FilesStartingWith(dir, "progress.json.tmp"), std::vector<std::string>{});
}

} // namespace
