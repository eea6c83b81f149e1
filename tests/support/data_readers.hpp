#pragma once

#include "engine/core/data_files.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace chipfall::testsupport {

// Installs a data reader for the scope; the one before comes back at its end.
class ScopedDataReader {
public:
  explicit ScopedDataReader(const engine::DataReader& reader) : previous_(engine::SetDataReader(&reader)) {}
  ~ScopedDataReader() { engine::SetDataReader(previous_); }
  ScopedDataReader(const ScopedDataReader&) = delete;
  ScopedDataReader& operator=(const ScopedDataReader&) = delete;

private:
  const engine::DataReader* previous_;
};

// Another reader's files, in a folder that cannot be listed: an app's assets.
class UnlistableReader final : public engine::DataReader {
public:
  explicit UnlistableReader(const engine::DataReader& files) : files_(files) {}
  engine::DataFileRead Read(const std::filesystem::path& file, std::uintmax_t maxBytes) const override {
    return files_.Read(file, maxBytes);
  }
  bool Has(const std::filesystem::path& file) const override { return files_.Has(file); }
  std::optional<std::vector<std::string>> List(const std::filesystem::path&) const override {
    return std::nullopt;
  }

private:
  const engine::DataReader& files_;
};

// Files held in memory under names that are nowhere on disk; cannot be listed.
class MemoryReader final : public engine::DataReader {
public:
  std::map<std::filesystem::path, std::string> files;

  engine::DataFileRead Read(const std::filesystem::path& file, std::uintmax_t maxBytes) const override {
    using Outcome = engine::DataFileRead::Outcome;
    const auto it = files.find(file);
    if (it == files.end())
      return engine::DataFileRead::Failure(Outcome::Missing);
    if (it->second.size() > maxBytes)
      return engine::DataFileRead::Failure(Outcome::TooLarge, it->second.size());
    engine::DataFileRead result;
    result.bytes = it->second;
    return result;
  }
  bool Has(const std::filesystem::path& file) const override { return files.count(file) > 0; }
  std::optional<std::vector<std::string>> List(const std::filesystem::path&) const override {
    return std::nullopt;
  }
};

} // namespace chipfall::testsupport
