#pragma once

#include "game/level/module.hpp"

#include "game/level/field.hpp"
#include "game/level/grid.hpp"
#include "game/level/level_profile.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

namespace chipfall {

// How a level file spells one layer, a character a cell (docs/level-format.md).
struct LayerChars {
  // A character's value; none for a character the layer does not allow.
  std::optional<int> (*read)(char);
  // A value's character; none for a value that has none.
  std::optional<char> (*write)(int);
  // The allowed characters, as the loader's message lists them.
  const char* allowed;
  // For a value without a character, what the saver's message calls the value and which
  // characters there are ("level 12 has no character (0-9)"). Unused where every value
  // has one.
  const char* valueName = "";
  const char* written = "";
};

// One cell layer of the board model. The profile keeps it top row first (the authored
// level, the model), the field in board coordinates, bottom row first (what a board is
// built from); a level file stores the profile's rows.
template <class T> struct BoardLayer {
  using Cells = LevelProfile::CellArray<T>;

  const char* name; // the level file's key
  std::shared_ptr<Cells> LevelProfile::*profile;
  Grid<T> Field::*field;
  T initial; // every cell of a new profile
  // A layer of walls between neighbours has no entry on the board's far edge: wallV in
  // the right-hand column, wallH (the lower side of a cell) in the bottom profile row.
  // Such a cell faces no cell; it is never copied to the field, nor stored.
  int edgeColumns = 0;
  int edgeRows = 0;
  LayerChars chars;
  // The goal whose levels alone may hold the layer (its name, as "target" gives it), or
  // none for a layer of every level. Such a layer is stored only when a cell holds it, so
  // the files of other levels stay as they were.
  const char* goal = nullptr;

  // Profile cell (x, y) of a width x height level lies on this layer's edge.
  bool OnEdge(int x, int y, int width, int height) const {
    return x >= width - edgeColumns || y >= height - edgeRows;
  }

  // The profile's cell (x, y); the index is checked as LevelProfile::Index does.
  T& At(LevelProfile& p, int x, int y) const { return (*(p.*profile))[Index(x, y)]; }
  const T& At(const LevelProfile& p, int x, int y) const { return (*(p.*profile))[Index(x, y)]; }

  // The copy into the field: board cell (x, y) takes profile cell
  // (x, height - 1 - edgeRows - y), the rows flipped. Only the field's width x height
  // cells off the edge are written, and profile entries outside them are never read.
  void Copy(const LevelProfile& p, Field& f) const {
    Grid<T>& cells = f.*field;
    const int columns = std::min(f.width - edgeColumns, LevelProfile::maxSize);
    const int rows = std::min(f.height - edgeRows, LevelProfile::maxSize);
    for (int x = 0; x < columns; x++)
      for (int y = 0; y < rows; y++)
        cells(x, y) = At(p, x, f.height - 1 - edgeRows - y);
  }

  // Cells for a new profile, each `initial`; a copy of p's own.
  std::shared_ptr<Cells> NewCells() const {
    auto cells = std::make_shared<Cells>();
    cells->fill(initial);
    return cells;
  }
  std::shared_ptr<Cells> CopyCells(const LevelProfile& p) const {
    return std::make_shared<Cells>(*(p.*profile));
  }

private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(LevelProfile::Index(x, y)); }
};

namespace layer_chars {

// A yes/no layer: mark for yes, '.' for no.
template <char mark> std::optional<int> ReadMark(char c) {
  if (c == mark)
    return 1;
  if (c == '.')
    return 0;
  return std::nullopt;
}
template <char mark> std::optional<char> WriteMark(int v) { return v != 0 ? mark : '.'; }

// Values lo..hi (0..9 at most), each its own digit.
template <int lo, int hi> std::optional<int> ReadDigit(char c) {
  if (c >= '0' + lo && c <= '0' + hi)
    return c - '0';
  return std::nullopt;
}
template <int lo, int hi> std::optional<char> WriteDigit(int v) {
  if (v >= lo && v <= hi)
    return static_cast<char>('0' + v);
  return std::nullopt;
}

// Chip codes: '0' random, '1'-'6' a colour group; '-' or '.' no chip, which every
// negative code is, written '.'.
inline std::optional<int> ReadChip(char c) { return c == '-' || c == '.' ? -1 : ReadDigit<0, 6>(c); }
inline std::optional<char> WriteChip(int v) { return v < 0 ? '.' : WriteDigit<0, 6>(v); }

// Power-up codes other than 1-3 mean none and are written '0'.
inline std::optional<char> WritePowerup(int v) { return WriteDigit<1, 3>(v).value_or('0'); }

} // namespace layer_chars

namespace layers {

// The highest jelly or blocker level a level file can hold.
inline constexpr int maxLevel = 9;

inline constexpr BoardLayer<bool> slot{.name = "slot",
                                       .profile = &LevelProfile::slot,
                                       .field = &Field::slots,
                                       .initial = true,
                                       .chars = {.read = layer_chars::ReadMark<'#'>,
                                                 .write = layer_chars::WriteMark<'#'>,
                                                 .allowed = "'#' cell or '.' no cell"}};

inline constexpr BoardLayer<int32_t> chip{
    .name = "chip",
    .profile = &LevelProfile::chip,
    .field = &Field::chips,
    .initial = 0,
    .chars = {.read = layer_chars::ReadChip,
              .write = layer_chars::WriteChip,
              .allowed = "'0' random, '1'-'6' colour group, '-' or '.' no chip",
              .valueName = "code",
              .written = "0-6 or none"}};

inline constexpr LayerChars levelChars{.read = layer_chars::ReadDigit<0, maxLevel>,
                                       .write = layer_chars::WriteDigit<0, maxLevel>,
                                       .allowed = "'0'-'9'",
                                       .valueName = "level",
                                       .written = "0-9"};

inline constexpr BoardLayer<int32_t> jelly{.name = "jelly",
                                           .profile = &LevelProfile::jelly,
                                           .field = &Field::jellies,
                                           .initial = 0,
                                           .chars = levelChars};

inline constexpr BoardLayer<int32_t> block{.name = "block",
                                           .profile = &LevelProfile::block,
                                           .field = &Field::blocks,
                                           .initial = 0,
                                           .chars = levelChars};

inline constexpr BoardLayer<int32_t> powerup{
    .name = "powerup",
    .profile = &LevelProfile::powerup,
    .field = &Field::powerUps,
    .initial = 0,
    .chars = {.read = layer_chars::ReadDigit<0, 3>,
              .write = layer_chars::WritePowerup,
              .allowed = "'0' none, '1' CrossBomb, '2' SimpleBomb, '3' ColorBomb"}};

inline constexpr BoardLayer<bool> wallV{
    .name = "wallV",
    .profile = &LevelProfile::wallV,
    .field = &Field::wallsV,
    .initial = false,
    .edgeColumns = 1,
    .chars = {.read = layer_chars::ReadMark<'|'>,
              .write = layer_chars::WriteMark<'|'>,
              .allowed = "'|' wall on the right of the cell or '.' no wall"}};

inline constexpr BoardLayer<bool> wallH{.name = "wallH",
                                        .profile = &LevelProfile::wallH,
                                        .field = &Field::wallsH,
                                        .initial = false,
                                        .edgeRows = 1,
                                        .chars = {.read = layer_chars::ReadMark<'_'>,
                                                  .write = layer_chars::WriteMark<'_'>,
                                                  .allowed = "'_' wall under the cell or '.' no wall"}};

// The two layers of a Drop level: where its items leave the board, and the items that
// stand on it from the start.
inline constexpr BoardLayer<bool> exit{.name = "exit",
                                       .profile = &LevelProfile::exit,
                                       .field = &Field::exits,
                                       .initial = false,
                                       .chars = {.read = layer_chars::ReadMark<'v'>,
                                                 .write = layer_chars::WriteMark<'v'>,
                                                 .allowed = "'v' exit for the items or '.' none"},
                                       .goal = "Drop"};

inline constexpr BoardLayer<bool> drop{.name = "drop",
                                       .profile = &LevelProfile::drop,
                                       .field = &Field::drops,
                                       .initial = false,
                                       .chars = {.read = layer_chars::ReadMark<'@'>,
                                                 .write = layer_chars::WriteMark<'@'>,
                                                 .allowed = "'@' an item instead of a chip or '.' none"},
                                       .goal = "Drop"};

} // namespace layers

// Every cell layer, in the level file's order.
inline constexpr std::tuple kBoardLayers{layers::slot,  layers::chip,    layers::jelly,
                                         layers::block, layers::powerup, layers::wallV,
                                         layers::wallH, layers::exit,    layers::drop};

// Calls visit(layer) for every layer, in the table's order.
template <class Visit> void ForEachLayer(Visit&& visit) {
  std::apply([&](const auto&... layer) { (visit(layer), ...); }, kBoardLayers);
}

} // namespace chipfall
