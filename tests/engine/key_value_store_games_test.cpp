// Two games on one progress file: each key's rule decides how their saves meet, whatever
// order they save in, and a game whose lock another keeps plays on and saves later. The
// games are real processes, ordered by pipes (never by sleeps).

#include "engine/core/key_value_store.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

class StoreGames : public ::testing::Test {
protected:
  void SetUp() override {
    dir = chipfall::testsupport::TempPath(std::string("store-games-") +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "progress.json";
    log.SetEcho(false);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Seed(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values)
      json[key] = value;
    std::ofstream(path) << json.dump();
  }
  Values OnDisk() {
    std::ifstream in(path);
    const auto json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    Values values;
    for (const auto& [key, value] : json.items())
      values[key] = value.get<int>();
    return values;
  }

  fs::path dir, path;
  engine::Log log;
};

// A game in a child process: it opens the store, says so on `opened`, waits for a byte on
// `go`, then makes its changes (each saved at once) and exits 0 unless something was
// logged.
class Game {
public:
  Game(const fs::path& path, std::function<void(engine::KeyValueStore&)> play) {
    int opened[2], go[2];
    if (::pipe(opened) != 0 || ::pipe(go) != 0)
      std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(opened[0]);
      ::close(go[1]);
      engine::Log quiet;
      quiet.SetEcho(false);
      engine::LogCapture entries(quiet);
      engine::KeyValueStore store;
      store.Open(path, &quiet);
      char byte = 1;
      if (::write(opened[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1)
        ::_exit(3);
      play(store);
      ::_exit(entries.Entries().empty() ? 0 : 1);
    }
    ::close(opened[1]);
    ::close(go[0]);
    go_ = go[1];
    char byte = 0;
    opened_ = ::read(opened[0], &byte, 1) == 1;
    ::close(opened[0]);
  }
  ~Game() {
    if (go_ >= 0)
      ::close(go_);
    if (pid_ > 0 && exit_ < 0)
      ::waitpid(pid_, nullptr, 0);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Opened() const { return opened_; }
  // Lets the game make its changes and waits until it has ended; its exit code.
  int Play() {
    const char byte = 1;
    if (::write(go_, &byte, 1) != 1)
      return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit_;
  }

private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool opened_ = false;
  int exit_ = -1;
};

// Game A opens, then game B opens; both play the same level and watch advertisements
// from the same file. Whichever saves first, the file keeps the better best score, both
// games' counts and both games' spending.
TEST_F(StoreGames, TwoGamesMergeEachKeyByItsRuleInEitherOrder) {
  const auto playA = [](engine::KeyValueStore& s) {
    s.RaiseInt("Best_Score_1", 500);
    s.RaiseInt("Complete_1", 1);
    s.AddInt("AD_Insert", 1);
    s.AddInt("AD_Insert", 1);
    s.AddInt("Stock_Hammer", -1);
    s.SetInt("MusicOn", 0);
  };
  const auto playB = [](engine::KeyValueStore& s) {
    s.RaiseInt("Best_Score_1", 900);
    s.RaiseInt("Best_Score_2", 70);
    s.AddInt("AD_Insert", 3);
    s.AddInt("Stock_Hammer", -2);
    s.SetInt("MusicOn", 1);
  };
  struct Case {
    const char* order;
    bool aFirst;
    int music; // the setting of the game that saved last
  };
  for (const Case& c : {Case{"B saves, then A", false, 0}, Case{"A saves, then B", true, 1}}) {
    SCOPED_TRACE(c.order);
    Seed({{"Best_Score_1", 100}, {"AD_Insert", 10}, {"Stock_Hammer", 5}, {"Complete_2", 1}});
    Game a(path, playA);
    Game b(path, playB);
    ASSERT_TRUE(a.Opened() && b.Opened());
    if (c.aFirst) {
      EXPECT_EQ(a.Play(), 0);
      EXPECT_EQ(b.Play(), 0);
    } else {
      EXPECT_EQ(b.Play(), 0);
      EXPECT_EQ(a.Play(), 0);
    }
    EXPECT_EQ(OnDisk(), (Values{{"Best_Score_1", 900},
                                {"Best_Score_2", 70},
                                {"Complete_1", 1},
                                {"Complete_2", 1},
                                {"AD_Insert", 15},
                                {"Stock_Hammer", 2},
                                {"MusicOn", c.music}}));
  }
}

// Counters and stocks stay within 0 to INT32_MAX, in memory and when merged with a file
// another game changed.
TEST_F(StoreGames, CountsSaturateInsteadOfOverflowing) {
  struct Case {
    const char* what;
    int inFile;
    int delta;
    int repeats;
    int expected;
  };
  const Case cases[] = {
      {"one below the top, three more", INT_MAX - 1, 1, 3, INT_MAX},
      {"at the top, the largest step", INT_MAX, INT_MAX, 1, INT_MAX},
      {"a stock spent below nothing", 1, -1, 3, 0},
      {"a damaged negative count, spent", INT_MIN, -1, 1, 0},
      {"an ordinary count", 41, 1, 1, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seed({{"AD_Insert", c.inFile}});
    engine::KeyValueStore store;
    store.Open(path, &log);
    for (int i = 0; i < c.repeats; ++i)
      store.AddInt("AD_Insert", c.delta);
    EXPECT_EQ(store.GetInt("AD_Insert"), c.expected);
    EXPECT_EQ(OnDisk().at("AD_Insert"), c.expected);
    // Another game brought the file to the top meanwhile: this one's increments stop there.
    Seed({{"AD_Insert", INT_MAX}});
    store.AddInt("AD_Insert", 1);
    EXPECT_EQ(OnDisk().at("AD_Insert"), INT_MAX);
  }
}

// Within one game: a key written two ways between saves keeps the value it has, and the
// larger of two raises stays.
TEST_F(StoreGames, HeldChangesMergeAsOneSave) {
  Seed({{"Best_Score_1", 300}, {"AD_Insert", 4}});
  engine::KeyValueStore store;
  store.Open(path, &log);
  {
    const engine::KeyValueStore::SaveHold hold(store);
    store.RaiseInt("Best_Score_1", 200);
    store.RaiseInt("Best_Score_1", 250);
    store.AddInt("AD_Insert", 2);
    store.SetInt("Language", 1);
    store.SetInt("Mixed", 7);
    store.AddInt("Mixed", 1);
    EXPECT_TRUE(store.Pending());
    // Another game saves while this one holds its changes.
    Seed({{"Best_Score_1", 320}, {"AD_Insert", 6}, {"Mixed", 100}});
  }
  EXPECT_FALSE(store.Pending());
  EXPECT_EQ(OnDisk(), (Values{{"Best_Score_1", 320}, {"AD_Insert", 8}, {"Language", 1}, {"Mixed", 8}}));
  EXPECT_EQ(store.Values(), OnDisk());
}

// Another game keeps the lock (a game stopped in the middle of a save): this one opens and
// plays on at once with one warning, keeps its changes, and saves them all at the first
// save after the lock is free.
TEST_F(StoreGames, AHeldLockDelaysTheSaveAndLosesNothing) {
  Seed({{"Complete_1", 1}});
  int locked[2], release[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(release), 0);
  const fs::path lockPath = dir / "progress.json.lock";
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    char byte = 1;
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], &byte, 1) != 1)
      ::_exit(1);
    ::raise(SIGSTOP); // stopped with the lock held
    ::_exit(::read(release[0], &byte, 1) == 1 ? 0 : 2);
  }
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status));

  engine::LogCapture capture(log);
  engine::KeyValueStore store;
  // The waits are short here; the game's own is a second.
  store.SetLockWait(std::chrono::milliseconds(20));
  store.Open(path, &log);
  EXPECT_EQ(store.GetInt("Complete_1"), 1) << "the file is read without the lock";
  store.RaiseInt("Complete_2", 1);
  store.SetLockWait(std::chrono::milliseconds(0));
  store.RaiseInt("Best_Score_2", 640);
  EXPECT_TRUE(store.Persistent());
  EXPECT_TRUE(store.Pending());
  EXPECT_EQ(OnDisk(), (Values{{"Complete_1", 1}}));
  ASSERT_EQ(capture.Entries().size(), 1u) << "one line while the lock is kept";
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "keeps " + lockPath.string() + " locked"));

  ::kill(holder, SIGCONT);
  ASSERT_EQ(::write(release[1], &byte, 1), 1);
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  store.SetLockWait(std::chrono::milliseconds(2000));
  store.RaiseInt("Complete_3", 1);
  EXPECT_FALSE(store.Pending());
  EXPECT_EQ(OnDisk(),
            (Values{{"Complete_1", 1}, {"Complete_2", 1}, {"Complete_3", 1}, {"Best_Score_2", 640}}));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "saved to " + path.string() + " again"));
  for (int fd : {locked[0], locked[1], release[0], release[1]})
    ::close(fd);
}

} // namespace
