#include "game/level/board_layers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

using chipfall::Field;
using chipfall::ForEachLayer;
using chipfall::LevelProfile;

namespace {

// A value other than the layer's default, which a level file can hold.
template <class T> T Marked(const chipfall::BoardLayer<T>& layer) {
  if constexpr (std::is_same_v<T, bool>)
    return !layer.initial;
  else
    return layer.initial == 2 ? 3 : 2;
}

} // namespace

// Every character a layer reads is written back as a character that reads the same
// value, and every character written for any value reads again: a saved level loads.
TEST(BoardLayers, EveryCharacterReadsBackAsItIsWritten) {
  ForEachLayer([](const auto& layer) {
    SCOPED_TRACE(layer.name);
    int readable = 0;
    for (int c = 0; c < 256; ++c) {
      const std::optional<int> value = layer.chars.read(static_cast<char>(c));
      if (!value)
        continue;
      ++readable;
      const std::optional<char> written = layer.chars.write(*value);
      ASSERT_TRUE(written.has_value()) << "character " << c;
      EXPECT_EQ(layer.chars.read(*written), value) << "character " << c;
    }
    EXPECT_GE(readable, 2);
    for (int value = -3; value <= 12; ++value) {
      if (const std::optional<char> written = layer.chars.write(value)) {
        EXPECT_TRUE(layer.chars.read(*written).has_value()) << "value " << value;
      }
    }
  });
}

// One marked cell of one layer lands in that layer's grid of the field and in no other,
// at the board cell its row rule gives: each entry reaches its own arrays.
TEST(BoardLayers, EachLayerCopiesIntoItsOwnGridOnly) {
  const LevelProfile plain;
  Field base(plain.width, plain.height);
  CopyProfile(plain, base);
  ForEachLayer([&](const auto& marked) {
    SCOPED_TRACE(marked.name);
    LevelProfile p;
    marked.At(p, 2, 3) = Marked(marked);
    Field f(p.width, p.height);
    CopyProfile(p, f);
    ForEachLayer([&](const auto& layer) {
      const int boardY = p.height - 1 - layer.edgeRows - 3;
      const bool same = std::string(layer.name) == marked.name;
      for (int x = 0; x < f.width; ++x)
        for (int y = 0; y < f.height; ++y) {
          const bool hit = same && x == 2 && y == boardY;
          EXPECT_EQ((f.*layer.field)(x, y) != (base.*layer.field)(x, y), hit)
              << layer.name << " at " << x << "," << y;
        }
    });
  });
}
