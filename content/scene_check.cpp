/*
 * Gathers the name of each missing collaborator before throwing, so one SceneBuildError lists them
 * all instead of stopping at the first.
 */
#include "content/scene_check.hpp"

namespace chipfall::content {

void RequireMade(std::string_view what, const std::vector<Made>& made) {
  std::string missing;
  for (const Made& m : made)
    if (!m.present)
      missing += (missing.empty() ? "" : ", ") + std::string(m.name);
  if (!missing.empty())
    throw SceneBuildError(std::string(what) + " did not make " + missing);
}

} // namespace chipfall::content
