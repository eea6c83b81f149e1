#pragma once

#include <string>

namespace chipfall::app {

// Why the program may not write its output (a dump, a report, a picture) to path: empty
// when it may. The progress file and the files the store keeps beside it are refused by
// any name (a link, a relative path), so that no flag can overwrite a player's progress.
std::string RefusedOutputPath(const std::string& path);

// Writes text to the file at path as a whole: into a new file beside it, synced, then
// renamed over it, so that a full disk leaves the old file as it was. A path that is no
// regular file (a FIFO, /dev/stdout) is written to directly. False with the reason.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error);

} // namespace chipfall::app
