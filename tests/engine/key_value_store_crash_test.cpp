// Save-crash test: a child process saves in a loop and is killed with SIGKILL at random
// moments, a few hundred times; every file it leaves must be the last state it reported
// saved or the one it was saving, complete. Each round's child starts from what the last
// one left, so opening after a crash is tested too. It runs in the normal suite (a few
// seconds).

#include "engine/core/key_value_store.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 40; // a file of some size, so a torn write has room to show

std::string Key(int k) { return std::string("k").append(std::to_string(k)); }

// Save number s sets key s mod kKeys to s, so the state after save s holds, for every key,
// the last save number that wrote it; state -1 is the seed.
int ValueInState(int state, int key) { return state - (((state - key) % kKeys) + kKeys) % kKeys; }

std::optional<int> StateOf(const std::map<std::string, int>& values) {
  if (values.size() != kKeys)
    return std::nullopt;
  int state = INT32_MIN;
  for (const auto& [key, value] : values)
    state = std::max(state, value);
  for (int k = 0; k < kKeys; ++k) {
    const auto it = values.find(Key(k));
    if (it == values.end() || it->second != ValueInState(state, k))
      return std::nullopt;
  }
  return state;
}

// The state of the file as read from disk, or nullopt unless it is one whole state.
std::optional<int> StateOfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const auto json =
      nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return std::nullopt;
  std::map<std::string, int> values;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_number_integer())
      return std::nullopt;
    values[key] = value.get<int>();
  }
  return StateOf(values);
}

// The child: opens the store, then saves the next state again and again, reporting each
// save done on the pipe. Exit codes other than death by the signal are faults.
int SaveUntilKilled(const fs::path& path, int report) {
  engine::Log log;
  log.SetEcho(false);
  engine::LogCapture entries(log);
  engine::KeyValueStore store;
  store.Open(path, &log);
  const auto opened = StateOf(store.Values());
  if (!opened || !store.Persistent())
    return 3;
  for (int state = *opened + 1;; ++state) {
    store.SetInt(Key(((state % kKeys) + kKeys) % kKeys), state);
    if (!entries.Entries().empty())
      return 1; // a failed save, or damage found on opening
    if (::write(report, &state, sizeof state) != sizeof state)
      return 2;
  }
}

TEST(KeyValueStoreCrash, SigkillAtAnyMomentLeavesTheOldOrTheNewCompleteFile) {
  constexpr int kRounds = 300;
  const fs::path dir = chipfall::testsupport::TempPath("store-crash");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "progress.json";
  engine::Log log;
  log.SetEcho(false);
  {
    engine::KeyValueStore seed;
    seed.Open(path, &log);
    for (int k = 0; k < kKeys; ++k)
      seed.SetInt(Key(k), ValueInState(-1, k));
  }
  ASSERT_EQ(StateOfFile(path), -1);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Up to 15 ms: the early kills land in the child's start and its open, the later ones
  // in the middle of its saves.
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  int state = -1, roundsThatSaved = 0;
  for (int round = 0; round < kRounds; ++round) {
    int report[2];
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(report[0]);
      ::_exit(SaveUntilKilled(path, report[1]));
    }
    ::close(report[1]);
    // Every other round waits for the child's first save before the delay, so that on a
    // busy machine, where a child starts late, many kills still fall among the saves.
    int confirmed = state, reported = 0;
    if (round % 2 == 1 && ::read(report[0], &reported, sizeof reported) == sizeof reported)
      confirmed = reported;
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself with "
                                     << WEXITSTATUS(status);
    while (::read(report[0], &reported, sizeof reported) == sizeof reported)
      confirmed = reported;
    ::close(report[0]);

    const auto left = StateOfFile(path);
    ASSERT_TRUE(left) << "round " << round << ": the file is not one complete state";
    EXPECT_TRUE(*left == confirmed || *left == confirmed + 1)
        << "round " << round << ": the file holds state " << *left << ", the child had saved " << confirmed;
    if (*left != state)
      ++roundsThatSaved;
    state = *left;
  }
  // Most kills should fall among the saves, or the test proves little.
  EXPECT_GT(roundsThatSaved, kRounds / 4);

  engine::LogCapture capture(log);
  engine::KeyValueStore after;
  after.Open(path, &log);
  EXPECT_EQ(StateOf(after.Values()), state);
  EXPECT_TRUE(capture.Entries().empty()) << "no damage was ever found";
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "progress.json" || name == "progress.json.lock") << name << " was left behind";
  }
  fs::remove_all(dir);
}

} // namespace
