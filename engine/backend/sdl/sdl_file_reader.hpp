#pragma once

#include "engine/core/data_files.hpp"

struct SDL_RWops;

namespace engine {

// Reads the game's data through SDL_RWops: files of the file system, and on Android the
// app's assets, which SDL_RWFromFile opens for a relative name (an APK holds no files).
// Assets cannot be listed, so List answers only for a folder of the file system; the
// level list then reads the folder's index.txt. Failures are told apart as the plain
// reader tells them, so a file gives the same error line through either.
class SdlFileReader final : public DataReader {
public:
  // SDL_RWFromFile(file, "rb"); null when it cannot be opened.
  static SDL_RWops* Open(const std::filesystem::path& file);

  DataFileRead Read(const std::filesystem::path& file, std::uintmax_t maxBytes) const override;
  bool Has(const std::filesystem::path& file) const override;
  std::optional<std::vector<std::string>> List(const std::filesystem::path& folder) const override;
};

} // namespace engine
