/*
 * Tests what happens when two power-ups are combined, from the key to the effect on the board. An
 * unordered pair of chip kinds is looked up in a registry that belongs to the current runtime and
 * gives the name of an effect template. Mix then places that effect in a slot as a chip, where it
 * stays locked until its blast is over. The registry has to be filled before a pair is found: some
 * tests call Initialize for that, the others work on a built SwapBoard.
 */
#include "game/chips/bomb_mix_effect.hpp"
#include "game/chips/kind_name.hpp"
#include "swap_board.hpp"

#include <gtest/gtest.h>

namespace inputtest {
namespace {

constexpr ChipType kAllKinds[] = {ChipType::None, ChipType::SimpleChip, ChipType::SimpleBomb,
                                  ChipType::CrossBomb, ChipType::ColorBomb};

// Runs through all 5 x 5 x 5 x 5 = 625 ways to compare two pairs, the kind None included.
TEST(BombPair, EqualInEitherOrderAndEveryOtherPairHashesApart) {
  for (ChipType la : kAllKinds)
    for (ChipType lb : kAllKinds)
      for (ChipType ra : kAllKinds)
        for (ChipType rb : kAllKinds) {
          const BombPair l(la, lb);
          const BombPair r(ra, rb);
          SCOPED_TRACE(::testing::Message() << la << "+" << lb << " vs " << ra << "+" << rb);
          // The expected answer is spelled out from the four kinds, apart from the class under
          // test, as equal straight across or crosswise.
          const bool equal = (la == ra && lb == rb) || (la == rb && lb == ra);
          EXPECT_EQ(l == r, equal);
          EXPECT_EQ(l.Equals(r), equal);
          EXPECT_EQ(l.CompareTo(ra, rb), equal);
          // Equal pairs must share a hash or a hashed lookup would miss one of the orders. That
          // unequal pairs differ is more than a hash table needs, and it holds the hash to having
          // no collisions among these kinds.
          EXPECT_EQ(l.GetHashCode() == r.GetHashCode(), equal);
        }
  // The constructor keeps the order given.
  const BombPair p(ChipType::CrossBomb, ChipType::ColorBomb);
  EXPECT_EQ(p.a, ChipType::CrossBomb);
  EXPECT_EQ(p.b, ChipType::ColorBomb);
}

TEST(BombMixRegistry, SixPairsInEitherOrder) {
  engine::Runtime rt;
  using enum ChipType;
  EXPECT_FALSE(BombMixEffect::ContainsPair(SimpleBomb, SimpleBomb)) << "a new runtime starts empty";
  BombMixEffect::Initialize();
  struct Row {
    ChipType a;
    ChipType b;
    const char* effect;
  };
  // Three pairs of one kind and three mixed ones make six. There are eight rows because two of the
  // mixed pairs are asked for in both orders.
  const Row rows[] = {
      {CrossBomb, CrossBomb, "CrossCrossMixEffect"},   {SimpleBomb, SimpleBomb, "SimpleSimpleMixEffect"},
      {ColorBomb, ColorBomb, "ColorColorMixEffect"},   {CrossBomb, SimpleBomb, "SimpleCrossMixEffect"},
      {SimpleBomb, CrossBomb, "SimpleCrossMixEffect"}, {ColorBomb, CrossBomb, "CrossColorMixEffect"},
      {ColorBomb, SimpleBomb, "SimpleColorMixEffect"}, {SimpleBomb, ColorBomb, "SimpleColorMixEffect"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.a << "+" << r.b);
    EXPECT_TRUE(BombMixEffect::ContainsPair(r.a, r.b));
    EXPECT_EQ(BombMixEffect::data->at(BombPair(r.a, r.b)), r.effect);
  }
  // A plain chip, or a chip of no kind, combines with nothing.
  for (ChipType kind : kAllKinds) {
    EXPECT_FALSE(BombMixEffect::ContainsPair(SimpleChip, kind)) << kind;
    EXPECT_FALSE(BombMixEffect::ContainsPair(None, kind)) << kind;
  }
}

TEST(BombMixRegistry, AddKeepsTheFirstTemplateAndInitializeTwiceChangesNothing) {
  engine::Runtime rt;
  BombMixEffect::Initialize();
  const size_t size = BombMixEffect::data->size();
  using enum ChipType;
  // The pair is already registered the other way round, so this adds no entry and does not replace
  // the name.
  BombMixEffect::AddBombMixEffect(BombPair(CrossBomb, SimpleBomb), "SomethingElse");
  BombMixEffect::Initialize();
  EXPECT_EQ(BombMixEffect::data->size(), size);
  EXPECT_EQ(BombMixEffect::data->at(BombPair(SimpleBomb, CrossBomb)), "SimpleCrossMixEffect");

  // A pair the game does not register.
  BombMixEffect::AddBombMixEffect(BombPair(SimpleChip, ColorBomb), "First");
  BombMixEffect::AddBombMixEffect(BombPair(ColorBomb, SimpleChip), "Second");
  EXPECT_EQ(BombMixEffect::data->at(BombPair(SimpleChip, ColorBomb)), "First");
  {
    // While this runtime exists the registry seen is its own, still empty one. When the block
    // ends, the outer runtime's entries are back, as the last check shows.
    engine::Runtime other;
    EXPECT_FALSE(BombMixEffect::ContainsPair(SimpleChip, ColorBomb)) << "registered in another runtime";
  }
  EXPECT_TRUE(BombMixEffect::ContainsPair(SimpleChip, ColorBomb));
}

// The effect lives in a slot like any chip, so it must withstand being destroyed while locked and
// still clear its cell afterwards.
TEST(BombMixEffect, LockedEffectStaysUntilItUnlocksAndLeaves) {
  SwapBoard b;
  // Rows are given from the top, so the dot in "1.3" is the empty cell (1, 2), where the effect
  // goes.
  b.Build({"1.3", "231", "012"});
  BombMixEffect::Mix(ChipType::SimpleBomb, ChipType::SimpleBomb, b.At(1, 2)->slotForChip.Get());
  Chip* effectChip = b.ChipAt(1, 2);
  ASSERT_NE(effectChip, nullptr);
  auto* effect = effectChip->Object().GetComponent<BombMixEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetChip(), effectChip);
  EXPECT_TRUE(effect->destroingLock);
  // It stands as a chip of no kind and no colour, and the dump names it by its effect.
  EXPECT_EQ(effectChip->chipType, ChipType::None);
  EXPECT_EQ(KindName(*effectChip), "SimpleSimpleMixEffect");
  EXPECT_EQ(effectChip->id, content::kMixEffectColourId);

  // An explosion that reaches the cell cannot remove a locked effect.
  effectChip->DestroyChip();
  b.Step();
  EXPECT_EQ(b.ChipAt(1, 2), effectChip);
  // The request is remembered although the chip stays, so the flag alone does not mean that the
  // chip is on its way out.
  EXPECT_TRUE(effectChip->destroing);

  // Once its blast is over (0.6 s after it starts to act) it unlocks itself and leaves.
  const engine::Ref<Chip> ref = effectChip;
  b.Step(50);
  EXPECT_FALSE(ref);
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
  EXPECT_EQ(b.session->gravity(), 0);
}

// The two failures differ: a pair that is not registered does nothing and creates no object, while
// a registered pair whose template does not exist throws. The cell stays empty either way.
TEST(BombMixEffect, UnregisteredPairAndUnknownTemplate) {
  SwapBoard b;
  b.Build({"1.3", "231", "012"});
  const size_t objects = b.rt.scene.LiveObjectCount();
  BombMixEffect::Mix(ChipType::SimpleChip, ChipType::SimpleBomb, b.At(1, 2)->slotForChip.Get());
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
  EXPECT_EQ(b.rt.scene.LiveObjectCount(), objects);

  BombMixEffect::AddBombMixEffect(BombPair(ChipType::None, ChipType::None), "NoSuchTemplate");
  EXPECT_THROW(BombMixEffect::Mix(ChipType::None, ChipType::None, b.At(1, 2)->slotForChip.Get()),
               ContentKeyError);
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
}

} // namespace
} // namespace inputtest
