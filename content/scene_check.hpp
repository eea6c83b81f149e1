#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall::content {

// A scene the builder meant to make and did not: a singleton whose creation failed (an
// exception in its creation step is logged and ends only that step, and every later
// look-up would then quietly do nothing).
class SceneBuildError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// One collaborator a builder makes: its name and whether the runtime has it now.
struct Made {
  std::string_view name;
  bool present;
};

// Throws SceneBuildError naming every collaborator of `what` that is missing.
void RequireMade(std::string_view what, const std::vector<Made>& made);

} // namespace chipfall::content
