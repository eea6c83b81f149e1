/*
 * Reads the game's data through one process-wide reader, falling back to the file system when none
 * is installed. File system queries use the error_code overloads, so a missing or unreadable path
 * becomes an outcome, not an exception.
 */
#include "engine/core/data_files.hpp"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Only the pointer is held here; the reader stays the caller's.
std::atomic<const DataReader*> installed{nullptr};

} // namespace

DataFileRead PlainFileReader::Read(const fs::path& file, std::uintmax_t maxBytes) const {
  using Outcome = DataFileRead::Outcome;
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec || !fs::exists(status))
    return DataFileRead::Failure(Outcome::Missing);
  if (!fs::is_regular_file(status))
    return DataFileRead::Failure(Outcome::NotAFile);
  const auto size = fs::file_size(file, ec);
  if (ec)
    return DataFileRead::Failure(Outcome::Unreadable, 0, ec.message());
  // Checked before opening, so an oversized file is never loaded.
  if (size > maxBytes)
    return DataFileRead::Failure(Outcome::TooLarge, size);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  if (in)
    bytes << in.rdbuf();
  // Inserting an empty file sets the fail bit on bytes, not on in, so it still counts as read.
  if (!in || in.bad())
    return DataFileRead::Failure(Outcome::Unreadable);
  DataFileRead result;
  result.bytes = std::move(bytes).str();
  return result;
}

bool PlainFileReader::Has(const fs::path& file) const {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::optional<std::vector<std::string>> PlainFileReader::List(const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields the end iterator, hence an empty list.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec))
      names.push_back(entry.path().filename().string());
  return names;
}

const DataReader& DataFiles() {
  static const PlainFileReader plain;
  // Pairs with the exchange below: a thread that sees a new reader also sees it fully built.
  const DataReader* reader = installed.load(std::memory_order_acquire);
  return reader ? *reader : plain;
}

const DataReader* SetDataReader(const DataReader* reader) {
  return installed.exchange(reader, std::memory_order_acq_rel);
}

} // namespace engine
