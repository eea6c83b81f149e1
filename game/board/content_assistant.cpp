/*
 * Builds a map from name to template on creation and answers requests by copying templates out of
 * it. The overloads chain: the rotated request calls the positioned one, which calls the plain
 * one, so an unknown name throws from all three before anything is copied or zObj changes.
 */
#include "game/board/content_assistant.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

ContentKeyError::ContentKeyError(const std::string& key)
    : std::out_of_range("no template is registered under the name \"" + key + "\""), key_(key) {}

void ContentAssistant::OnCreate() {
  // Set before Register, so main already points here if a faulty entry makes Register throw.
  main = this;
  Register();
}

void ContentAssistant::Register() {
  content.clear();
  for (size_t i = 0; i < cItems.size(); ++i) {
    engine::SceneObject* item = cItems[i].item.Get();
    if (!item)
      throw ContentRegistrationError("content entry " + std::to_string(i) + " has no template");
    // emplace leaves an existing entry alone, so the first template keeps a name used twice and
    // the error reports the second.
    const auto [it, added] = content.emplace(item->Name(), item);
    if (!added)
      throw ContentRegistrationError("content entry " + std::to_string(i) + ": the name \"" + item->Name() +
                                     "\" is already registered");
  }
}

engine::SceneObject* ContentAssistant::GetItem(const std::string& key) {
  const auto it = content.find(key);
  // A template destroyed after registration can no longer be copied: as good as unknown.
  engine::SceneObject* original = it == content.end() ? nullptr : it->second.Get();
  if (!original)
    throw ContentKeyError(key);
  return World().scene.Instantiate(*original);
}

engine::SceneObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position) {
  engine::SceneObject* copy = GetItem(key);
  copy->SetPosition(position);
  zObj = copy;
  return copy;
}

engine::SceneObject* ContentAssistant::GetItem(const std::string& key, engine::Vec3 position,
                                               float rotation) {
  engine::SceneObject* copy = GetItem(key, position);
  copy->SetRotation(rotation);
  return copy;
}

} // namespace chipfall
