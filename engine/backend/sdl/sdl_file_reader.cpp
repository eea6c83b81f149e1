#include "engine/backend/sdl/sdl_file_reader.hpp"

#include <SDL.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Outcome = DataFileRead::Outcome;

// stdio opens a folder or a device as well as a file (a folder's size then reads as
// 2^63 - 1), and SDL says only that it failed; the file system tells what the path is.
// A path it does not know is an asset, or nothing.
fs::file_status StatusOf(const fs::path& file) {
  std::error_code ec;
  return fs::status(file, ec);
}

bool NotAFile(const fs::file_status& status) { return fs::exists(status) && !fs::is_regular_file(status); }

} // namespace

SDL_RWops* SdlFileReader::Open(const fs::path& file) { return SDL_RWFromFile(file.string().c_str(), "rb"); }

DataFileRead SdlFileReader::Read(const fs::path& file, std::uintmax_t maxBytes) const {
  const fs::file_status status = StatusOf(file);
  if (NotAFile(status))
    return DataFileRead::Failure(Outcome::NotAFile);
  SDL_RWops* rw = Open(file);
  if (!rw)
    return DataFileRead::Failure(fs::exists(status) ? Outcome::Unreadable : Outcome::Missing);
  // SDL_RWsize is -1 for a stream of unknown length: then the reading finds it out.
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && static_cast<std::uintmax_t>(size) > maxBytes) {
    SDL_RWclose(rw);
    return DataFileRead::Failure(Outcome::TooLarge, static_cast<std::uintmax_t>(size));
  }
  DataFileRead result;
  if (size > 0)
    result.bytes.reserve(static_cast<size_t>(size));
  char chunk[16384];
  for (;;) {
    SDL_ClearError();
    const size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
    if (got == 0) {
      // Nothing read is the end, unless SDL says why.
      if (*SDL_GetError() != '\0')
        result = DataFileRead::Failure(Outcome::Unreadable);
      break;
    }
    result.bytes.append(chunk, got);
    if (result.bytes.size() > maxBytes) {
      result = DataFileRead::Failure(Outcome::TooLarge, result.bytes.size());
      break;
    }
  }
  SDL_RWclose(rw);
  return result;
}

bool SdlFileReader::Has(const fs::path& file) const {
  if (NotAFile(StatusOf(file)))
    return false;
  SDL_RWops* rw = Open(file);
  if (!rw)
    return false;
  SDL_RWclose(rw);
  return true;
}

std::optional<std::vector<std::string>> SdlFileReader::List(const fs::path& folder) const {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return std::nullopt;
  return PlainFileReader().List(folder);
}

} // namespace engine
