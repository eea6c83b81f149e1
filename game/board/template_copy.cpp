/*
 * Makes a copy of a named effect template for callers that can go on without one: a missing
 * catalogue or name gives null.
 */
#include "game/board/template_copy.hpp"

#include "engine/runtime.hpp"
#include "game/board/content_assistant.hpp"

namespace chipfall::effects {

engine::SceneObject* CopyOfTemplate(const std::string& name, std::optional<engine::Vec3> position) {
  ContentAssistant* catalogue = ContentAssistant::main.Get();
  if (!catalogue)
    return nullptr;
  // Asked first because GetItem throws for a name the catalogue lacks.
  if (!catalogue->Contains(name)) {
    catalogue->World().log.Warning("No effect template \"" + name +
                                   "\" in the catalogue; the effect is left out");
    return nullptr;
  }
  return position ? catalogue->GetItem(name, *position) : catalogue->GetItem(name);
}

} // namespace chipfall::effects
