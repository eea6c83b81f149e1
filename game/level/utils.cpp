#include "game/level/utils.hpp"

#include "engine/runtime.hpp"

namespace chipfall {

namespace {

struct SideRow {
  int x;
  int y;
  Side mirror;
  Side horizontal;
  Side vertical;
};

// Indexed by the Side value.
constexpr std::array<SideRow, 9> kSides = {{
    {0, 0, Side::Null, Side::Null, Side::Null},         // Null
    {0, 1, Side::Bottom, Side::Null, Side::Top},        // Top
    {0, -1, Side::Top, Side::Null, Side::Bottom},       // Bottom
    {1, 0, Side::Left, Side::Right, Side::Null},        // Right
    {-1, 0, Side::Right, Side::Left, Side::Null},       // Left
    {1, 1, Side::BottomLeft, Side::Right, Side::Top},   // TopRight
    {-1, 1, Side::BottomRight, Side::Left, Side::Top},  // TopLeft
    {1, -1, Side::TopLeft, Side::Right, Side::Bottom},  // BottomRight
    {-1, -1, Side::TopRight, Side::Left, Side::Bottom}, // BottomLeft
}};

const SideRow& Row(Side s) {
  const auto v = static_cast<int32_t>(s);
  if (v < 1 || v > 8)
    return kSides[0];
  return kSides[static_cast<size_t>(v)];
}

} // namespace

Side Utils::MirrorSide(Side s) { return Row(s).mirror; }
int Utils::SideOffsetX(Side s) { return Row(s).x; }
int Utils::SideOffsetY(Side s) { return Row(s).y; }
Side Utils::SideHorizontal(Side s) { return Row(s).horizontal; }
Side Utils::SideVertical(Side s) { return Row(s).vertical; }

engine::Routine Utils::WaitFor(const engine::Time& time, std::function<bool()> action, float delay) {
  // The parameters live in the coroutine frame, so the caller's lambda may go away.
  float accumulated = 0.0f;
  while (accumulated <= delay) {
    if (action())
      accumulated += time.deltaTime;
    else
      accumulated = 0.0f;
    co_await engine::NextFrame{};
  }
}

} // namespace chipfall
