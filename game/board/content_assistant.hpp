#pragma once

#include "game/board/module.hpp"

#include "engine/core/math.hpp"
#include "engine/runtime_local.hpp"
#include "engine/scene/scene.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace chipfall {

// A request for a name that no template carries. It ends the calling operation; the
// engine logs it when it escapes a frame step or a routine.
class ContentKeyError : public std::out_of_range {
public:
  explicit ContentKeyError(const std::string& key);
  const std::string& Key() const { return key_; }

private:
  std::string key_;
};

// A fault in the authored list: a name used twice, or an entry without a template.
// Registration stops at the faulty entry; the entries before it stay registered.
class ContentRegistrationError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One entry of the authored list: the template, registered under its own object name.
struct ContentAssistantItem {
  engine::Ref<engine::SceneObject> item;
};

// The catalogue of named templates. Every board object and effect is a fresh copy of a
// template asked for by name; the caller owns the copy.
//
// The list is read once, on creation: give it to the constructor, or fill cItems while
// the catalogue's object is still inactive.
class ContentAssistant : public engine::ComponentOf<ContentAssistant> {
public:
  static inline engine::SingletonRef<ContentAssistant> main;

  ContentAssistant() = default;
  explicit ContentAssistant(std::vector<ContentAssistantItem> items) : cItems(std::move(items)) {}

  std::vector<ContentAssistantItem> cItems;
  std::map<std::string, engine::Ref<engine::SceneObject>> content;
  // The copy made by the most recent positioned request.
  engine::Ref<engine::SceneObject> zObj;

  // A new top-level copy of the template registered under key, at the template's own
  // position and rotation. Throws ContentKeyError for an unknown key.
  engine::SceneObject* GetItem(const std::string& key);
  engine::SceneObject* GetItem(const std::string& key, engine::Vec3 position);
  engine::SceneObject* GetItem(const std::string& key, engine::Vec3 position, float rotation);

  // The component T of a new copy, or none when the copy has no such component.
  template <class T> T* GetItem(const std::string& key) { return GetItem(key)->template GetComponent<T>(); }
  template <class T> T* GetItem(const std::string& key, engine::Vec3 position) {
    return GetItem(key, position)->template GetComponent<T>();
  }

  bool Contains(const std::string& key) const { return content.count(key) != 0; }

protected:
  void OnCreate() override;

private:
  void Register();
};

} // namespace chipfall
