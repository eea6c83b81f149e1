#pragma once

#include "game/goals/module.hpp"

#include "game/goals/goal.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

// The goals a level may name, found by name. Each goal's file registers it before main
// (GoalRegistration); afterwards it is only read, so every runtime shares it. A test may
// add a goal of its own for as long as it runs (ScopedGoal).
class GoalRegistry {
public:
  // The goal of that name, or none.
  static const Goal* Find(std::string_view name);
  // The goal that adds this level-file key (Goal::Keys), or none.
  static const Goal* OwnerOfKey(std::string_view key);
  // The goal of one of the profile's three targets.
  static const Goal& Of(FieldTarget target);
  // The name a level file gives the profile's target.
  static const char* NameOf(FieldTarget target);
  // Every goal: the profile's three in their order, then the others as registered.
  static std::vector<const Goal*> All();
  // The names of All(), as a level file's error lists them: "Score", "Timer" or "Jelly".
  static std::string NameList();
  // The targets of a level: the goals its profile names (its `target` when it names none).
  static std::vector<const Goal*> TargetsOf(const LevelProfile& level);
  // The profile targets whose goal passes the test (the bar's masks, the boosters' lists).
  static std::vector<FieldTarget> TargetsWhere(const std::function<bool(const Goal&)>& test);

  static void Add(std::unique_ptr<Goal> goal);
  static void Remove(const Goal* goal);
};

// Registers a goal when the program starts: `const GoalRegistration<MyGoal> kMyGoal;` at
// the end of the goal's file.
template <class G> struct GoalRegistration {
  GoalRegistration() { GoalRegistry::Add(std::make_unique<G>()); }
};

// A goal registered for the life of this object (a test's own goal).
template <class G> class ScopedGoal {
public:
  ScopedGoal() {
    auto goal = std::make_unique<G>();
    goal_ = goal.get();
    GoalRegistry::Add(std::move(goal));
  }
  ~ScopedGoal() { GoalRegistry::Remove(goal_); }
  ScopedGoal(const ScopedGoal&) = delete;
  ScopedGoal& operator=(const ScopedGoal&) = delete;

private:
  const Goal* goal_ = nullptr;
};

} // namespace chipfall
