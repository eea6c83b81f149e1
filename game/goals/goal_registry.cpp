/*
 * Keeps the one process-wide list that owns the goals and answers lookups over it by linear
 * search, handing out plain pointers that last until the goal is removed. Lookups by FieldTarget
 * go through NameOf and then Find, so a goal's Name must match the text NameOf gives for its
 * target. The free functions at the end fold the targets of a play into one verdict or one list of
 * counts.
 */
#include "game/goals/goal_registry.hpp"

#include "game/level/level_profile.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace chipfall {

namespace {

// All and NameList start in this order and TargetsWhere keeps it, whatever order the goals were
// registered in.
constexpr std::array kProfileTargets = {FieldTarget::Score, FieldTarget::Timer, FieldTarget::Jelly};

// Filled by static initialisers, so made on first use rather than at a fixed moment.
std::vector<std::unique_ptr<Goal>>& Goals() {
  static std::vector<std::unique_ptr<Goal>> goals;
  return goals;
}

} // namespace

const char* GoalRegistry::NameOf(FieldTarget target) {
  switch (target) {
  case FieldTarget::Timer:
    return "Timer";
  case FieldTarget::Jelly:
    return "Jelly";
  case FieldTarget::Score:
    break;
  }
  // Also reached by a value outside the enum, so the result is never null.
  return "Score";
}

const Goal* GoalRegistry::Find(std::string_view name) {
  for (const auto& goal : Goals())
    if (name == goal->Name())
      return goal.get();
  return nullptr;
}

const Goal* GoalRegistry::OwnerOfKey(std::string_view key) {
  for (const auto& goal : Goals()) {
    for (const GoalKey& own : goal->Keys())
      if (key == own.name)
        return goal.get();
    for (const GoalTable& own : goal->Tables())
      if (key == own.name)
        return goal.get();
  }
  return nullptr;
}

const Goal& GoalRegistry::Of(FieldTarget target) {
  if (const Goal* goal = Find(NameOf(target)))
    return *goal;
  throw std::logic_error(std::string("the goal \"") + NameOf(target) + "\" is not registered");
}

std::vector<const Goal*> GoalRegistry::All() {
  std::vector<const Goal*> out;
  // A profile goal that is not registered is skipped here, where Of would throw.
  for (FieldTarget target : kProfileTargets)
    if (const Goal* goal = Find(NameOf(target)))
      out.push_back(goal);
  for (const auto& goal : Goals())
    if (std::find(out.begin(), out.end(), goal.get()) == out.end())
      out.push_back(goal.get());
  return out;
}

std::string GoalRegistry::NameList() {
  const std::vector<const Goal*> all = All();
  std::string out;
  for (size_t i = 0; i < all.size(); ++i) {
    // With three names, i = 1 adds the comma and i = 2, the last, adds the "or"; a single name
    // gets neither.
    if (i > 0)
      out += i + 1 == all.size() ? " or " : ", ";
    out += '"';
    out += all[i]->Name();
    out += '"';
  }
  return out;
}

std::vector<const Goal*> GoalRegistry::TargetsOf(const LevelProfile& level) {
  std::vector<const Goal*> out;
  // A name without a goal is dropped and a name given twice stays twice. Of fills an empty result,
  // or throws when that goal is absent too.
  for (const std::string& name : level.targets)
    if (const Goal* goal = Find(name))
      out.push_back(goal);
  if (out.empty())
    out.push_back(&Of(level.target));
  return out;
}

std::vector<FieldTarget> GoalRegistry::TargetsWhere(const std::function<bool(const Goal&)>& test) {
  std::vector<FieldTarget> out;
  for (FieldTarget target : kProfileTargets)
    if (test(Of(target)))
      out.push_back(target);
  return out;
}

void GoalRegistry::Add(std::unique_ptr<Goal> goal) {
  // Keeps Find unambiguous. For a goal registered before main, this throw ends the program.
  if (Find(goal->Name()))
    throw std::logic_error(std::string("two goals are named \"") + goal->Name() + "\"");
  Goals().push_back(std::move(goal));
}

void GoalRegistry::Remove(const Goal* goal) {
  // Matches by address and destroys the goal, so pointers to it must be gone by then; an unknown
  // or null pointer removes nothing.
  std::erase_if(Goals(), [goal](const std::unique_ptr<Goal>& g) { return g.get() == goal; });
}

namespace {

bool Every(const Play& play, const engine::Scene& board,
           bool (Goal::*test)(const Play&, const engine::Scene&) const) {
  // True for a play without targets, which is why AllClose tests for that case itself.
  return std::all_of(play.Targets().begin(), play.Targets().end(),
                     [&](const Goal* goal) { return (goal->*test)(play, board); });
}

} // namespace

bool AllCompleted(const Play& play, const engine::Scene& board) {
  // Beside other targets, passing is enough: Timer's Completed is always false and would keep a
  // mixed level from ever completing.
  if (play.Targets().size() > 1)
    return AllPassed(play, board);
  return Every(play, board, &Goal::Completed);
}
bool AllPassed(const Play& play, const engine::Scene& board) { return Every(play, board, &Goal::Passed); }
bool AllClose(const Play& play, const engine::Scene& board) {
  return !play.Targets().empty() && Every(play, board, &Goal::Close);
}

std::vector<TargetCount> AllCounts(const Play& play, const engine::Scene& board) {
  std::vector<TargetCount> out;
  for (const Goal* goal : play.Targets()) {
    std::vector<TargetCount> counts = goal->Counts(play, board);
    out.insert(out.end(), counts.begin(), counts.end());
  }
  return out;
}

bool ShowsTargetRow(const std::vector<const Goal*>& targets) {
  return targets.size() > 1 || (targets.size() == 1 && targets.front()->Box() == GoalBox::None);
}

} // namespace chipfall
