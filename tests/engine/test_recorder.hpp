/*
 * Gives tests a component that turns its lifecycle callbacks into "tag:step" strings, so the order
 * of steps across several objects can be compared as one list.
 */
#pragma once

#include "engine/runtime.hpp"

#include <string>
#include <vector>

namespace enginetest {

// A component that writes every lifecycle step it receives into a shared journal.
class Recorder : public engine::ComponentOf<Recorder> {
public:
  explicit Recorder(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

  // These optional hooks run after the step has been noted, so whatever a hook causes to be
  // journalled follows that entry.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onCreate;
  std::function<void(Recorder&)> onDestroyed;

protected:
  void OnCreate() override {
    Note("create");
    if (onCreate)
      onCreate(*this);
  }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    Note("update");
    if (onUpdate)
      onUpdate(*this);
  }
  void OnLateUpdate() override { Note("late"); }
  void OnDestroyed() override {
    Note("destroyed");
    if (onDestroyed)
      onDestroyed(*this);
  }

private:
  void Note(const char* step) { journal_->push_back(tag_ + ":" + step); }
  // Not owned and not checked for null: it must be valid whenever a step arrives.
  std::vector<std::string>* journal_;
  std::string tag_;
};

} // namespace enginetest
