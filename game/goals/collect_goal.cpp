// Collect: take given numbers of chips of some colours, of power-ups of some kinds or of
// blockers off the board before the budget runs out. The orders are the level file's
// "collect" object; what counts is what the session tallies in the play (Play::Taken).
#include "engine/scene/scene.hpp"
#include "game/board/chip.hpp"
#include "game/board/session_state.hpp"
#include "game/board/slot.hpp"
#include "game/goals/goal_registry.hpp"
#include "game/goals/moves_judge.hpp"
#include "game/level/level_profile.hpp"
#include "game/text/language.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace chipfall {

namespace {

enum class Piece { Colour, Powerup, Blocker };

// One entry a "collect" object may give.
struct OrderKind {
  const char* entry;
  Piece piece;
  // The colour id or the Powerup.
  int32_t index;
  const char* icon;
  TextKey thing;
};

constexpr std::array<OrderKind, 10> kOrderKinds = {{
    {"red", Piece::Colour, 0, "Chip_Red", TextKey::ThingRed},
    {"green", Piece::Colour, 1, "Chip_Green", TextKey::ThingGreen},
    {"blue", Piece::Colour, 2, "Chip_Blue", TextKey::ThingBlue},
    {"yellow", Piece::Colour, 3, "Chip_Yellow", TextKey::ThingYellow},
    {"purple", Piece::Colour, 4, "Chip_Purple", TextKey::ThingPurple},
    {"orange", Piece::Colour, 5, "Chip_Orange", TextKey::ThingOrange},
    {"simpleBomb", Piece::Powerup, static_cast<int32_t>(Powerup::SimpleBomb), "SimpleBomb",
     TextKey::ThingSimpleBomb},
    {"crossBomb", Piece::Powerup, static_cast<int32_t>(Powerup::CrossBomb), "CrossBomb",
     TextKey::ThingCrossBomb},
    {"colorBomb", Piece::Powerup, static_cast<int32_t>(Powerup::ColorBomb), "ColorBomb",
     TextKey::ThingColorBomb},
    {"blocker", Piece::Blocker, 0, "Block_1", TextKey::ThingBlocker},
}};

constexpr const char* kKey = "collect";
constexpr int32_t kMostAsked = 999;

// One order of a level: its kind and how many it asks.
struct Order {
  const OrderKind* kind;
  int32_t asked;
};

// The level's orders in the order of kOrderKinds (colours first), whatever the file's.
std::vector<Order> OrdersOf(const LevelProfile& level) {
  std::vector<Order> out;
  const auto table = level.goalTables.find(kKey);
  if (table == level.goalTables.end())
    return out;
  for (const OrderKind& kind : kOrderKinds)
    if (const auto it = table->second.find(kind.entry); it != table->second.end())
      out.push_back({&kind, it->second});
  return out;
}

int32_t TakenOf(const TakenPieces& taken, const OrderKind& kind) {
  switch (kind.piece) {
  case Piece::Colour:
    return taken.colours.at(static_cast<size_t>(kind.index));
  case Piece::Powerup:
    return taken.powerups.at(static_cast<size_t>(kind.index));
  case Piece::Blocker:
    break;
  }
  return taken.blockers;
}

int32_t LeftOf(const Play& play, const Order& order) {
  return std::max(0, order.asked - TakenOf(play.Taken(), *order.kind));
}

int BlockerCells(const LevelProfile& level) {
  int count = 0;
  for (int y = 0; y < level.height; y++)
    for (int x = 0; x < level.width; x++)
      if (level.GetSlot(x, y) && level.GetBlock(x, y) > 0)
        ++count;
  return count;
}

// "red, green and blue": the colours of a level of that many.
std::string ColourList(int chipCount) {
  std::string out;
  for (int i = 0; i < chipCount; ++i) {
    if (i > 0)
      out += i + 1 == chipCount ? " and " : ", ";
    out += kOrderKinds.at(static_cast<size_t>(i)).entry;
  }
  return out;
}

// An order of the current play still wants pieces of that kind.
bool Wants(Piece piece, int32_t index) {
  const SessionState* session = SessionState::main.Get();
  if (!session || !session->play().Level())
    return false;
  const Play& play = session->play();
  for (const Order& order : OrdersOf(*play.Level()))
    if (order.kind->piece == piece && order.kind->index == index && LeftOf(play, order) > 0)
      return true;
  return false;
}

class CollectGoal final : public Goal {
public:
  // The careful bot's weight for a cell its move clears whose chip an order still wants.
  static constexpr int32_t kPerWantedChip = 60;

  const char* Name() const override { return "Collect"; }
  // It stands for Score where the profile's three are asked: every booster helps it.
  FieldTarget Target() const override { return FieldTarget::Score; }
  BudgetKind Budget() const override { return BudgetKind::Moves; }

  std::vector<GoalTable> Tables() const override {
    std::vector<std::string> entries;
    for (const OrderKind& kind : kOrderKinds)
      entries.emplace_back(kind.entry);
    return {{kKey, std::move(entries), 1, kMostAsked}};
  }

  void Check(const LevelProfile& level, const LevelCheckFail& fail) const override {
    const std::vector<const Goal*> targets = GoalRegistry::TargetsOf(level);
    if (targets.front()->Budget() == BudgetKind::Moves && level.moveCount < 1)
      fail("moveCount", "must be at least 1 for a Collect level on moves");
    const std::vector<Order> orders = OrdersOf(level);
    if (orders.empty())
      fail(kKey, "a Collect level needs at least one order, for example {\"red\": 20}");
    for (const Order& order : orders)
      if (order.kind->piece == Piece::Colour && order.kind->index >= level.chipCount)
        fail(std::string(kKey) + "." + order.kind->entry,
             std::string("the level has no ") + order.kind->entry + " chips (with chipCount " +
                 std::to_string(level.chipCount) + " its colours are " + ColourList(level.chipCount) + ")");
  }
  void CheckBoard(const LevelProfile& level, const LevelCheckFail& fail) const override {
    // Blockers never come back, so an order can ask at most those the board starts with.
    for (const Order& order : OrdersOf(level))
      if (order.kind->piece == Piece::Blocker && order.asked > BlockerCells(level))
        fail(std::string(kKey) + "." + order.kind->entry, "asks for " + std::to_string(order.asked) +
                                                              " blockers, but the board has " +
                                                              std::to_string(BlockerCells(level)));
  }

  GoalText Text(const LevelProfile& level) const override {
    std::string list;
    for (const Order& order : OrdersOf(level)) {
      if (!list.empty())
        list += ", ";
      list += Format(TextKey::TargetAmount, {std::to_string(order.asked), Tr(order.kind->thing)});
    }
    if (GoalRegistry::TargetsOf(level).front()->Budget() == BudgetKind::Time)
      return {TextKey::GoalCollectInTime, {list}};
    return {TextKey::GoalCollect, {list, std::to_string(level.moveCount)}};
  }
  GoalBox Box() const override { return GoalBox::None; }
  std::vector<TargetCount> Counts(const Play& play, const engine::Scene&) const override {
    std::vector<TargetCount> out;
    if (play.Level())
      for (const Order& order : OrdersOf(*play.Level()))
        out.push_back({order.kind->icon, order.kind->thing, LeftOf(play, order)});
    return out;
  }

  bool Completed(const Play& play, const engine::Scene& board) const override { return Passed(play, board); }
  bool Passed(const Play& play, const engine::Scene&) const override {
    if (!play.Level())
      return false;
    const std::vector<Order> orders = OrdersOf(*play.Level());
    return std::all_of(orders.begin(), orders.end(), [&](const Order& o) { return LeftOf(play, o) == 0; });
  }
  // Four fifths of what the orders ask taken.
  bool Close(const Play& play, const engine::Scene&) const override {
    if (!play.Level())
      return false;
    int32_t asked = 0;
    int32_t left = 0;
    for (const Order& order : OrdersOf(*play.Level())) {
      asked += order.asked;
      left += LeftOf(play, order);
    }
    return left * 5 <= asked;
  }
  // A line of a colour an order still wants; the cells' chips are not asked, as the
  // move's own chip is not yet in its cell.
  int32_t LineWeight(int32_t colour, int32_t count) const override {
    return Wants(Piece::Colour, colour) ? kPerWantedChip * count : 0;
  }
  // A power-up of a kind an order still wants, set off by the move.
  int32_t CellWeight(const Slot& slot) const override {
    const Chip* chip = slot.GetChip();
    const std::optional<Powerup> powerup = chip ? PowerupOf(chip->chipType) : std::nullopt;
    return powerup && Wants(Piece::Powerup, static_cast<int32_t>(*powerup)) ? kPerWantedChip : 0;
  }

  engine::Routine Judge(GoalHost& host) const override { return JudgeOnMoves(host); }
};

const GoalRegistration<CollectGoal> kCollectGoal;

} // namespace

} // namespace chipfall
