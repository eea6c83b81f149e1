#include "content/templates/mix_templates.hpp"
#include "game/chips/chip_kinds.hpp"
#include "game/chips/color_mix_effect.hpp"
#include "game/chips/cross_cross_mix_effect.hpp"
#include "game/chips/effects/lightning.hpp"
#include "game/chips/simple_cross_mix_effect.hpp"
#include "game/chips/simple_simple_mix_effect.hpp"
#include "mix_board.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>

namespace mixtest {
namespace {

// The first frame in which the named sound played, or -1.
long SoundFrame(const MixBoard& b, const std::string& name) {
  for (const engine::PlayRecord& r : b.rt.audio.Played())
    if (r.clip == name)
      return r.frame;
  return -1;
}

std::set<Cell> Occupied(const MixBoard& b) {
  std::set<Cell> cells;
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y)
      if (Chip* c = b.ChipAt(x, y); c && !c->Object().GetComponent<BombMixEffect>())
        cells.insert({x, y});
  return cells;
}

// One combination of the bomb and line-bomb kinds, swapped into a target cell.
struct AreaCase {
  const char* name;
  int w;
  int h;
  char target;  // the power-up standing in the target cell
  char dragged; // the one dragged onto it from the cell above
  int tx;
  int ty;
  const char* sound;
  // The wave (0 for all at once, else 1, 2, ...) in which the cell at that offset from
  // the centre is struck; -1 outside the area.
  std::function<int(int dx, int dy)> wave;
  // Frames from the effect's first act (its sound) to the first wave, and until it has
  // left the board.
  int firstWave;
  int leaves;
};

int Disc(int dx, int dy) { return (dx == 0 && dy == 0) || dx * dx + dy * dy > 9 ? -1 : 0; }
int Plus(int dx, int dy) {
  if ((dx == 0 && dy == 0) || (std::abs(dx) > 1 && std::abs(dy) > 1))
    return -1;
  return std::max(std::abs(dx), std::abs(dy));
}
int Star(int dx, int dy) {
  if ((dx == 0 && dy == 0) || !(dx == 0 || dy == 0 || dx == dy || dx == -dy))
    return -1;
  return std::max(std::abs(dx), std::abs(dy));
}

const AreaCase kAreaCases[] = {
    // Everything within distance 3 at once; 0.6 s later it goes.
    {"BombBombDiscOfRadiusThree", 9, 9, 'S', 'S', 4, 4, "BombCrush", Disc, 0, 36},
    // The three rows and columns, a cell further every 0.05 s after 0.3 s; it goes after
    // 0.3 + 11 x 0.05 + 0.1 s.
    {"BombLineBombPlusInTheMiddle", 9, 9, 'X', 'S', 4, 4, "CrossBombCrush", Plus, 18, 57},
    {"BombLineBombPlusAtTheCorner", 8, 8, 'X', 'S', 0, 0, "CrossBombCrush", Plus, 18, 57},
    // Row, column and diagonals, likewise; it goes after 0.3 + 11 x 0.05 + 0.2 s.
    {"LineBombLineBombStarInTheMiddle", 9, 9, 'X', 'X', 4, 4, "CrossBombCrush", Star, 18, 63},
    {"LineBombLineBombStarOffCentre", 7, 9, 'X', 'X', 1, 5, "CrossBombCrush", Star, 18, 63},
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class MixArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(MixArea, StrikesItsAreaWaveByWaveAndLeaves) {
  const AreaCase& c = GetParam();
  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(c.w, c.h);
  MixBoard::Put(rows, c.tx, c.ty, c.target);
  MixBoard::Put(rows, c.tx, c.ty + 1, c.dragged);
  b.Build(rows);
  const int scoreBefore = b.session->score();

  ASSERT_TRUE(b.SwapInto(c.tx, c.ty + 1, Side::Bottom));
  BombMixEffect* effect = b.Effect();
  ASSERT_NE(effect, nullptr);
  const engine::Ref<Chip> effectChip = effect->GetChip();
  EXPECT_EQ(b.ChipAt(c.tx, c.ty), effectChip.Get());

  // The dragged chip's column falls one cell while the effect waits for a still board.
  HitLog log(b);
  std::set<Cell> occupied;
  int frames = 0;
  while (b.session->matching() == 0 && frames++ < 120) {
    occupied = Occupied(b);
    b.Step();
    log.Collect();
  }
  ASSERT_GE(b.session->matching(), 1) << "the effect holds the matching counter while it works";
  const long start = SoundFrame(b, c.sound);
  ASSERT_GT(start, 0);

  while (b.EffectCount() > 0 && frames++ < 400) {
    b.Step();
    log.Collect();
  }
  const long gone = engine::TheTime().frameCount;
  EXPECT_FALSE(effectChip) << "the effect removes itself";
  EXPECT_NEAR(static_cast<double>(gone - start), c.leaves, 2.0);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->animate(), 0);

  // Exactly the area's chips were struck, each once, and only in its own wave.
  std::set<Cell> expected;
  for (const Cell& cell : occupied)
    if (c.wave(cell.first - c.tx, cell.second - c.ty) >= 0)
      expected.insert(cell);
  const std::map<Cell, long> first = log.FirstHits();
  std::set<Cell> struck;
  for (const auto& [cell, frame] : first)
    struck.insert(cell);
  EXPECT_EQ(struck, expected);

  std::map<int, long> waveFrame;
  for (const auto& [cell, frame] : first) {
    const int w = c.wave(cell.first - c.tx, cell.second - c.ty);
    if (w < 0)
      continue;
    const auto [it, fresh] = waveFrame.emplace(w, frame);
    EXPECT_EQ(it->second, frame) << "cell " << cell.first << "," << cell.second << " out of its wave " << w;
  }
  ASSERT_FALSE(waveFrame.empty());
  const int firstWave = waveFrame.begin()->first;
  EXPECT_NEAR(static_cast<double>(waveFrame.begin()->second - start), c.firstWave, 1.0);
  for (auto it = std::next(waveFrame.begin()); it != waveFrame.end(); ++it) {
    const auto before = std::prev(it);
    EXPECT_EQ(it->first, before->first + 1);
    // 0.05 s is three frames of 1/60 s; the clock's rounding may add one.
    EXPECT_GE(it->second - before->second, 3) << "wave " << it->first;
    EXPECT_LE(it->second - before->second, 4) << "wave " << it->first;
  }
  (void)firstWave;

  // Five points a chip; the effect's own chip has no colour and scores nothing.
  EXPECT_EQ(b.session->score() - scoreBefore, 5 * static_cast<int>(expected.size()));

  // The struck chips have gone and the board is still; nothing refills without
  // generators.
  EXPECT_GT(b.Settle(), 0);
  EXPECT_EQ(b.ChipAt(c.tx, c.ty), nullptr);
  EXPECT_EQ(b.ChipCount(), static_cast<int>(occupied.size() - expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Pairs, MixArea, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixArea, BombBombHitsThreeAlongTheAxesAndTwoTwoButNotThreeOne) {
  // The edge of the disc on an open board: 28 cells besides the centre.
  int inside = 0;
  for (int dx = -4; dx <= 4; ++dx)
    for (int dy = -4; dy <= 4; ++dy)
      inside += Disc(dx, dy) == 0 ? 1 : 0;
  ASSERT_EQ(inside, 28);

  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(9, 9);
  MixBoard::Put(rows, 4, 4, 'S');
  MixBoard::Put(rows, 3, 4, 'S');
  b.Build(rows);
  ASSERT_TRUE(b.SwapInto(3, 4, Side::Right));
  HitLog log(b);
  for (int i = 0; i < 30; ++i) {
    b.Step();
    log.Collect();
  }
  const auto first = log.FirstHits();
  for (const Cell& hit :
       {Cell{7, 4}, Cell{1, 4}, Cell{4, 7}, Cell{4, 1}, Cell{6, 6}, Cell{2, 2}, Cell{6, 2}, Cell{2, 6}})
    EXPECT_EQ(first.count(hit), 1u) << hit.first << "," << hit.second;
  for (const Cell& spared : {Cell{7, 5}, Cell{7, 3}, Cell{1, 5}, Cell{5, 7}, Cell{3, 1}, Cell{8, 4}})
    EXPECT_EQ(first.count(spared), 0u) << spared.first << "," << spared.second;
}

// The three colour-bomb pairs and the kind each turns the chosen chips into.
struct ColorCase {
  const char* name;
  char other;
  ChipType kind;
};

const ColorCase kColorCases[] = {
    {"WithBomb", 'S', ChipType::SimpleBomb},
    {"WithLineBomb", 'X', ChipType::CrossBomb},
    {"WithColourBomb", 'C', ChipType::ColorBomb},
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ColorMix : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorMix, OnePowerUpPerColourPresentThenAllSetOff) {
  const ColorCase& c = GetParam();
  MixBoard b(7);
  // Four colours on the board besides the two power-ups.
  std::vector<std::string> rows = MixBoard::Pattern(6, 6, 4);
  MixBoard::Put(rows, 2, 3, 'C');
  MixBoard::Put(rows, 2, 4, c.other);
  b.Build(rows);
  std::set<uint64_t> plainBefore;
  for (SimpleChip* s : b.rt.scene.FindObjectsOfType<SimpleChip>())
    plainBefore.insert((static_cast<uint64_t>(s->chip->Id().slot) << 32) | s->chip->Id().generation);

  ASSERT_TRUE(b.SwapInto(2, 4, Side::Bottom));
  ASSERT_NE(b.Effect(), nullptr);
  EXPECT_NE(dynamic_cast<ColorMixEffect*>(b.Effect()), nullptr);

  // Watch the power-ups appear: each in a cell of the board, of the template's kind.
  std::map<int, engine::Ref<Chip>> made; // colour id -> the new power-up
  std::vector<long> madeFrames;
  long sound = -1;
  int frames = 0;
  while (made.size() < 4 && frames++ < 200) {
    b.Step();
    for (Chip* chip : b.rt.scene.FindObjectsOfType<Chip>()) {
      if (chip->chipType != c.kind || chip->destroing || made.count(chip->id))
        continue;
      made.emplace(chip->id, chip);
      madeFrames.push_back(engine::TheTime().frameCount);
    }
    if (sound < 0)
      sound = SoundFrame(b, "ColorBombCrush");
  }
  ASSERT_EQ(made.size(), 4u) << "one power-up for each of the four colours";
  EXPECT_EQ(madeFrames.front(), sound) << "the first at once";
  for (size_t i = 1; i < madeFrames.size(); ++i)
    EXPECT_NEAR(static_cast<double>(madeFrames[i] - madeFrames[i - 1]), 6.0, 1.0) << "0.1 s apart";
  for (const auto& [id, chip] : made) {
    ASSERT_TRUE(chip);
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 4);
    ASSERT_NE(chip->parentSlot.Get(), nullptr);
  }
  // Each with a bolt from the effect.
  EXPECT_EQ(b.rt.scene.FindObjectsOfType<Lightning>().size(), 4u);

  // Then they are set off 0.2 s apart, the first 0.3 s after the last was placed.
  std::map<int, long> setOff;
  while (setOff.size() < made.size() && frames++ < 400) {
    b.Step();
    for (const auto& [id, chip] : made)
      if (!setOff.count(id) && (!chip || chip->destroing))
        setOff.emplace(id, engine::TheTime().frameCount);
  }
  ASSERT_EQ(setOff.size(), made.size());
  std::vector<long> offFrames;
  for (const auto& [id, frame] : setOff)
    offFrames.push_back(frame);
  std::sort(offFrames.begin(), offFrames.end());
  EXPECT_NEAR(static_cast<double>(offFrames.front() - madeFrames.back()), 24.0, 2.0);

  // Finally the effect leaves and the board comes to rest.
  while (b.EffectCount() > 0 && frames++ < 600)
    b.Step();
  EXPECT_EQ(b.EffectCount(), 0);
  b.Step(120);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->animate(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ColorMix, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorMix, SixColoursSixBombsEachWithItsBoltThenSetOffTwoTenthsApart) {
  // One plain chip of each colour, set apart by holes so no bomb reaches another; the
  // two power-ups sit on the row above.
  MixBoard b(9);
  b.Build({
      "    CS      ",
      "0 1 2 3 4 5 ",
  });
  ASSERT_TRUE(b.SwapInto(5, 1, Side::Left));
  ASSERT_NE(b.Effect(), nullptr);
  std::vector<engine::Ref<Chip>> bombs(6);
  std::vector<long> placed(6, -1);
  int frames = 0;
  const auto allPlaced = [&] {
    return std::all_of(placed.begin(), placed.end(), [](long f) { return f >= 0; });
  };
  while (!allPlaced() && frames++ < 200) {
    b.Step();
    for (int k = 0; k < 6; ++k)
      if (placed[static_cast<size_t>(k)] < 0)
        if (Chip* chip = b.ChipAt(2 * k, 0); chip && chip->chipType == ChipType::SimpleBomb) {
          placed[static_cast<size_t>(k)] = engine::TheTime().frameCount;
          bombs[static_cast<size_t>(k)] = chip;
          EXPECT_EQ(chip->id, k) << "the bomb keeps the plain chip's colour";
        }
  }
  ASSERT_TRUE(allPlaced());
  // In colour order, 0.1 s apart, each with its own bolt.
  for (int k = 1; k < 6; ++k)
    EXPECT_NEAR(static_cast<double>(placed[static_cast<size_t>(k)] - placed[static_cast<size_t>(k - 1)]), 6.0,
                1.0);
  const auto bolts = b.rt.scene.FindObjectsOfType<Lightning>();
  ASSERT_EQ(bolts.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(bolts[k]->end.Get(), &bombs[k]->Object());
    EXPECT_EQ(bolts[k]->start.Get(), &b.Effect()->Object());
    // Every colour had a target, so each bolt wears its chip's colour.
    EXPECT_EQ(bolts[k]->color.r, Chip::colors[k].r);
    EXPECT_EQ(bolts[k]->color.g, Chip::colors[k].g);
    EXPECT_EQ(bolts[k]->color.b, Chip::colors[k].b);
  }

  // About 0.9 s after the first bomb the first goes off, then one every 0.2 s.
  const int eventBefore = b.session->eventCount;
  std::vector<long> off(6, -1);
  while (std::any_of(off.begin(), off.end(), [](long f) { return f < 0; }) && frames++ < 400) {
    b.Step();
    for (size_t k = 0; k < 6; ++k)
      if (off[k] < 0 && (!bombs[k] || bombs[k]->destroing))
        off[k] = engine::TheTime().frameCount;
  }
  EXPECT_EQ(b.session->eventCount, eventBefore + 1) << "one event lets the new bombs explode";
  EXPECT_NEAR(static_cast<double>(off[0] - placed[0]), 54.0, 2.0);
  for (size_t k = 1; k < 6; ++k)
    EXPECT_NEAR(static_cast<double>(off[k] - off[k - 1]), 12.0, 1.0) << k;

  while (b.EffectCount() > 0 && frames++ < 600)
    b.Step();
  b.Step(60);
  // Every bomb has gone off and taken itself away; nothing else was on the board.
  EXPECT_EQ(b.ChipCount(), 0);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(ColorMix, ColourBombsClearEveryColourPresent) {
  MixBoard b(13);
  std::vector<std::string> rows = MixBoard::Pattern(6, 6, 3);
  MixBoard::Put(rows, 3, 2, 'C');
  MixBoard::Put(rows, 3, 3, 'C');
  b.Build(rows);
  ASSERT_TRUE(b.SwapInto(3, 3, Side::Bottom));
  for (int i = 0; i < 600 && b.EffectCount() > 0; ++i)
    b.Step();
  ASSERT_EQ(b.EffectCount(), 0);
  b.Step(120);
  EXPECT_TRUE(b.rt.scene.FindObjectsOfType<SimpleChip>().empty());
  EXPECT_EQ(b.ChipCount(), 0) << "the three colour bombs went too";
  EXPECT_EQ(b.session->matching(), 0);
}

TEST(ColorMix, WithoutPlainChipsItOnlySoundsAndClosesCrushingItsOwnJelly) {
  MixBoard b;
  b.Jelly(0, 0, 1);
  b.Build({"CS"});
  ASSERT_TRUE(b.SwapInto(1, 0, Side::Left));
  ASSERT_EQ(b.EffectCount(), 1);
  int frames = 0;
  while (b.EffectCount() > 0 && frames++ < 120)
    b.Step();
  EXPECT_EQ(b.EffectCount(), 0);
  EXPECT_EQ(b.Sounds("ColorBombCrush"), 1);
  EXPECT_TRUE(b.rt.scene.FindObjectsOfType<Lightning>(true).empty());
  // Only the sound, then 0.3 s and 0.4 s of waiting.
  EXPECT_NEAR(frames, 44, 4);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.field->GetJelly(0, 0), nullptr);
}

// Every pair on a board with generators: the effect closes, the counters come back to
// zero, and the board fills up again and comes to rest.
struct PairCase {
  char target;
  char dragged;
  const char* effect;
};

const PairCase kPairs[] = {
    {'S', 'S', "SimpleSimpleMixEffect"}, {'X', 'S', "SimpleCrossMixEffect"},
    {'X', 'X', "CrossCrossMixEffect"},   {'C', 'S', "SimpleColorMixEffect"},
    {'C', 'X', "CrossColorMixEffect"},   {'C', 'C', "ColorColorMixEffect"},
};

TEST(MixEffects, EveryPairClosesAndTheBoardRefillsAndSettles) {
  for (const PairCase& p : kPairs) {
    SCOPED_TRACE(p.effect);
    MixBoard b;
    std::vector<std::string> rows = MixBoard::Pattern(7, 7, 5);
    MixBoard::Put(rows, 3, 3, p.target);
    MixBoard::Put(rows, 3, 4, p.dragged);
    b.Build(rows, true);
    ASSERT_TRUE(b.SwapInto(3, 4, Side::Bottom));
    ASSERT_EQ(b.EffectCount(), 1);
    EXPECT_EQ(b.Effect()->Object().Name(), p.effect);
    const engine::Ref<Chip> effect = b.Effect()->GetChip();
    int frames = 0;
    while (effect && frames++ < 900)
      b.Step();
    EXPECT_FALSE(effect);
    EXPECT_EQ(b.EffectCount(), 0);
    ASSERT_GT(b.Settle(900), 0);
    b.Step(30);
    EXPECT_EQ(b.session->matching(), 0);
    EXPECT_EQ(b.session->animate(), 0);
    EXPECT_EQ(b.session->gravity(), 0);
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 7; ++y) {
        Chip* c = b.ChipAt(x, y);
        ASSERT_NE(c, nullptr) << x << "," << y;
        EXPECT_FALSE(c->move);
        EXPECT_TRUE(Chip::Coincide(c->Object().Position(), b.Position(x, y))) << x << "," << y;
      }
  }
}

// Blockers and jelly: what lies in the struck cells loses one level, a blocker next to
// the area is not touched, and the effect's own cell loses its jelly.
struct LayerCase {
  const char* name;
  char target;
  char dragged;
  Cell inside;  // a blocker here is in the area
  Cell outside; // and one here just beside it
  Cell jelly;   // a jelly layer of 2 in the area
};

const LayerCase kLayerCases[] = {
    {"BombBomb", 'S', 'S', {6, 2}, {7, 3}, {1, 4}},
    {"BombLineBomb", 'X', 'S', {8, 3}, {6, 6}, {4, 0}},
    {"LineBombLineBomb", 'X', 'X', {7, 7}, {6, 7}, {0, 4}},
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class MixLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(MixLayers, StruckCellsLoseOneLevelNeighboursKeepTheirs) {
  const LayerCase& c = GetParam();
  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(9, 9);
  MixBoard::Put(rows, 4, 4, c.target);
  MixBoard::Put(rows, 4, 5, c.dragged);
  // Blockers fill their cells; and the column above stays put by keeping them low.
  MixBoard::Put(rows, c.inside.first, c.inside.second, '.');
  MixBoard::Put(rows, c.outside.first, c.outside.second, '.');
  b.Blocker(c.inside.first, c.inside.second, 2);
  b.Blocker(c.outside.first, c.outside.second, 2);
  b.Jelly(c.jelly.first, c.jelly.second, 2);
  b.Jelly(4, 4, 1);
  b.Build(rows);
  ASSERT_EQ(b.field->GetBlock(c.inside.first, c.inside.second)->level, 2);
  ASSERT_TRUE(b.SwapInto(4, 5, Side::Bottom));
  for (int i = 0; i < 300 && b.EffectCount() > 0; ++i)
    b.Step();
  ASSERT_EQ(b.EffectCount(), 0);
  b.Step();
  const Block* inside = b.field->GetBlock(c.inside.first, c.inside.second);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->level, 1);
  const Block* outside = b.field->GetBlock(c.outside.first, c.outside.second);
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->level, 2);
  const chipfall::Jelly* jelly = b.field->GetJelly(c.jelly.first, c.jelly.second);
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(jelly->level, 1);
  EXPECT_EQ(b.field->GetJelly(4, 4), nullptr) << "the effect's own cell loses its jelly";
}

INSTANTIATE_TEST_SUITE_P(Pairs, MixLayers, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixEffects, AnEffectHitBeforeItReachesItsCellStillWorksAndLeaves) {
  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(7, 7);
  MixBoard::Put(rows, 3, 3, 'X');
  MixBoard::Put(rows, 3, 4, 'X');
  b.Build(rows);
  ASSERT_TRUE(b.SwapInto(3, 4, Side::Bottom));
  BombMixEffect* effect = b.Effect();
  ASSERT_NE(effect, nullptr);
  const engine::Ref<Chip> chip = effect->GetChip();
  // Struck in the frame it appears, while it still travels from its template's place.
  chip->DestroyChip();
  EXPECT_TRUE(chip->destroing);
  int frames = 0;
  while (chip && frames++ < 300) {
    b.Step();
    if (chip) {
      EXPECT_EQ(b.ChipAt(3, 3), chip.Get()) << "it keeps its cell until it leaves";
    }
  }
  EXPECT_FALSE(chip);
  EXPECT_EQ(b.Sounds("CrossBombCrush"), 1) << "it did its work";
  EXPECT_GT(b.Settle(), 0);
  EXPECT_EQ(b.session->matching(), 0);
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(MixEffects, AnExplosionReachingTheWorkingEffectDoesNotCutItShort) {
  // A bomb beside the centre is struck in the first wave and explodes 0.3 s later over
  // the effect's cell; the effect stays until its own closing.
  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(9, 9);
  MixBoard::Put(rows, 4, 4, 'X');
  MixBoard::Put(rows, 4, 5, 'S');
  MixBoard::Put(rows, 5, 4, 'S');
  b.Build(rows);
  // The bomb was made in an earlier event than the combination's (a combination raises
  // no event of its own).
  b.session->eventCount += 1;
  ASSERT_TRUE(b.SwapInto(4, 5, Side::Bottom));
  const engine::Ref<Chip> effect = b.Effect()->GetChip();
  const engine::Ref<Chip> bomb = b.ChipAt(5, 4);
  int frames = 0;
  while (bomb && frames++ < 200)
    b.Step();
  ASSERT_FALSE(bomb) << "the bomb went off";
  ASSERT_TRUE(effect) << "the effect is still at work";
  // Like any chip it may have been handed down into the emptied cell below; it still
  // stands in a cell.
  EXPECT_NE(effect->parentSlot.Get(), nullptr);
  while (effect && frames++ < 400)
    b.Step();
  EXPECT_FALSE(effect);
  EXPECT_EQ(b.session->matching(), 0);
}

TEST(MixEffects, APowerUpBornInTheCurrentEventSurvivesTheAreaUnscored) {
  MixBoard b;
  std::vector<std::string> rows = MixBoard::Pattern(9, 9);
  MixBoard::Put(rows, 4, 4, 'X');
  MixBoard::Put(rows, 4, 5, 'S');
  MixBoard::Put(rows, 6, 4, 'S');
  b.Build(rows);
  ASSERT_TRUE(b.SwapInto(4, 5, Side::Bottom));
  const engine::Ref<Chip> effect = b.Effect()->GetChip();
  const engine::Ref<Chip> bomb = b.ChipAt(6, 4);
  const int scoreBefore = b.session->score();
  HitLog log(b);
  for (int i = 0; i < 300 && effect; ++i) {
    b.Step();
    log.Collect();
  }
  ASSERT_FALSE(effect);
  ASSERT_TRUE(bomb) << "it refused in its birth event";
  EXPECT_FALSE(bomb->destroing);
  EXPECT_EQ(b.ChipAt(6, 4), bomb.Get());
  EXPECT_EQ(log.FirstHits().count({6, 4}), 0u);
  // Only the chips that left were scored, five points each.
  EXPECT_EQ(b.session->score() - scoreBefore, 5 * static_cast<int>(log.hits.size()));
}

} // namespace
} // namespace mixtest
