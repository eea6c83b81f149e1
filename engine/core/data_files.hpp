#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A data file read whole, or why it was not.
struct DataFileRead {
  enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
  Outcome outcome = Outcome::Read;
  std::string bytes;       // the file, when read
  std::uintmax_t size = 0; // its size in bytes, when too large
  std::string reason;      // the system's words for why it cannot be read, when it has any

  // A read that failed this way.
  static DataFileRead Failure(Outcome outcome, std::uintmax_t size = 0, std::string reason = {}) {
    DataFileRead result;
    result.outcome = outcome;
    result.size = size;
    result.reason = std::move(reason);
    return result;
  }
};

// How the game's read-only data (level files, shipped fonts) is read. The plain reader
// reads the file system; the window program installs SDL's (engine/backend/sdl/
// sdl_file_reader.hpp), which on Android also opens the app's assets. Fonts are looked
// for on a thread of their own while the window opens, so a reader keeps no state that
// changes.
class DataReader {
public:
  virtual ~DataReader() = default;
  // The whole file when it has at most maxBytes; a larger one is not read.
  virtual DataFileRead Read(const std::filesystem::path& file, std::uintmax_t maxBytes) const = 0;
  // Whether the file is there to be read.
  virtual bool Has(const std::filesystem::path& file) const = 0;
  // The names of the regular files in the folder, in no order (none when there is no
  // such folder); nullopt when this reader cannot list it, as an app's assets cannot be.
  virtual std::optional<std::vector<std::string>> List(const std::filesystem::path& folder) const = 0;
};

// std::filesystem and std::ifstream.
class PlainFileReader final : public DataReader {
public:
  DataFileRead Read(const std::filesystem::path& file, std::uintmax_t maxBytes) const override;
  bool Has(const std::filesystem::path& file) const override;
  std::optional<std::vector<std::string>> List(const std::filesystem::path& folder) const override;
};

// The reader the game's data goes through: the plain one until another is installed.
const DataReader& DataFiles();
// Installs a reader for the whole process (null puts back the plain one) and returns the
// one installed before (null for the plain one). The reader must outlive its use.
const DataReader* SetDataReader(const DataReader* reader);

} // namespace engine
