#pragma once

#include <string>

namespace chipfall::content {

// What the page buttons do. Each does nothing when the part it calls is missing, so a
// press while the scene is torn down is harmless.
void ShowPageSafely(const std::string& page);
void AddExtraMoves();
void AddExtraTime();
void ContinueLevel();
void QuitLevel();
void NextLevel();
void RestartLevel();

} // namespace chipfall::content
