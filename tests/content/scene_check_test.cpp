// The builders check that they made every collaborator the game later finds through a
// `main` (content::BuildScene, BuildInterface): one that is missing is an error when the
// scene is built, not a silent nothing at play time. Every test that builds a scene runs
// the builders' own checks.
#include "content/scene_check.hpp"

#include <gtest/gtest.h>

namespace chipfall::content {
namespace {

TEST(SceneCheck, NamesEveryMissingCollaborator) {
  EXPECT_NO_THROW(RequireMade("a builder", {{"A", true}, {"B", true}}));
  try {
    RequireMade("a builder", {{"A", false}, {"B", true}, {"C", false}});
    ADD_FAILURE() << "no error";
  } catch (const SceneBuildError& e) {
    EXPECT_STREQ(e.what(), "a builder did not make A, C");
  }
}

} // namespace
} // namespace chipfall::content
