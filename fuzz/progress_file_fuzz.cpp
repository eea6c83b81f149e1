// libFuzzer target for the progress file (tools/fuzz.sh). Any bytes in progress.json:
// a file of 32-bit integers is read as it is and left byte for byte, and a save after it
// keeps every value; anything else is damage, moved aside byte for byte to
// progress.json.damaged-1, and the game starts empty. Nothing else may happen.

#include "engine/core/key_value_store.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "progress file fuzz: %s\n", what);
  std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    // In memory where there is such a folder: every good file is saved, and synced.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / "chipfall-fuzz-progress-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      Fail("no temporary folder");
    std::atexit([] { fs::remove_all(Folder()); });
    return fs::path(name);
  }();
  return folder;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the file means on its own terms: its values, or none when it is damage.
std::optional<std::map<std::string, int>> Expected(const std::string& text) {
  if (text.size() > engine::KeyValueStore::kMaxFileBytes)
    return std::nullopt;
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return std::nullopt;
  std::map<std::string, int> values;
  for (const auto& [key, value] : json.items()) {
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX : !value.is_number_integer())
      return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
      return std::nullopt;
    values[key] = static_cast<int>(v);
  }
  return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder))
    fs::remove(entry.path());
  const fs::path path = folder / "progress.json";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << text;

  engine::Log log;
  log.SetEcho(false);
  engine::LogCapture capture(log);
  engine::KeyValueStore store;
  store.Open(path, &log);
  if (!store.Persistent())
    Fail("a regular file was not taken as progress");

  const auto expected = Expected(text);
  if (expected) {
    if (!capture.Entries().empty())
      Fail("a good file was reported");
    if (store.Values() != *expected)
      Fail("a good file was read wrong");
    if (ReadText(path) != text)
      Fail("opening changed a good file");
    // A count saved after it: every other value stays, the count stays within 0 to INT32_MAX.
    constexpr const char* kCount = "fuzz.count";
    store.AddInt(kCount, 1);
    engine::KeyValueStore again;
    again.Open(path, &log);
    auto saved = *expected;
    const std::int64_t before = saved.count(kCount) ? saved.at(kCount) : 0;
    saved[kCount] = static_cast<int>(std::clamp<std::int64_t>(before + 1, 0, INT32_MAX));
    if (again.Values() != saved)
      Fail("a save lost or changed a value");
    return 0;
  }
  if (!capture.Contains(engine::LogLevel::Warning, "is damaged"))
    Fail("damage was not reported");
  if (!store.Values().empty())
    Fail("a damaged file left values");
  if (fs::exists(path))
    Fail("a damaged file was left in place");
  fs::path aside = path;
  aside += ".damaged-1";
  if (ReadText(aside) != text)
    Fail("the damaged copy is not the file byte for byte");
  return 0;
}
