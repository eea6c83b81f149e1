#include "engine/core/key_value_store.hpp"

#include "engine/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

fs::path KeyValueStore::DefaultPath() {
  if (const char* dir = std::getenv("CHIPFALL_DATA_DIR"); dir && *dir)
    return fs::path(dir) / "progress.json";
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "chipfall" / "progress.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "chipfall" / "progress.json";
  return fs::path("chipfall-progress.json");
}

void KeyValueStore::OpenInMemory() {
  values_.clear();
  path_.clear();
  persistent_ = false;
}

void KeyValueStore::Open(const fs::path& path, Log* log) {
  values_.clear();
  path_ = path;
  log_ = log;
  persistent_ = true;
  std::error_code ec;
  if (!fs::exists(path, ec))
    return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  bool damaged = !in.good() && !in.eof();
  if (!damaged) {
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      damaged = true;
    } else {
      for (const auto& [key, value] : json.items()) {
        if (!value.is_number_integer()) {
          damaged = true;
          break;
        }
        const auto v = value.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) {
          damaged = true;
          break;
        }
        values_[key] = static_cast<int>(v);
      }
    }
  }
  if (damaged) {
    values_.clear();
    fs::path aside = path;
    aside += ".damaged";
    fs::rename(path, aside, ec);
    if (log_)
      log_->Warning("Progress file " + path.string() + " is damaged; moved it to " + aside.string() +
                    " and started with empty progress.");
  }
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0)
    Save();
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  Save();
}

bool KeyValueStore::Save() {
  if (!persistent_)
    return true;
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_)
    json[key] = value;
  const std::string text = json.dump(1) + "\n";

  std::error_code ec;
  if (path_.has_parent_path())
    fs::create_directories(path_.parent_path(), ec);
  fs::path temp = path_;
  temp += ".tmp";
  bool ok = false;
  if (FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    fs::rename(temp, path_, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    if (log_)
      log_->Error("Could not save progress to " + path_.string());
  }
  return ok;
}

} // namespace engine
