#include "game/chips/bomb_mix_effect.hpp"
#include "swap_board.hpp"

#include <gtest/gtest.h>

namespace inputtest {
namespace {

struct PairCase {
  BombPair l;
  BombPair r;
  bool equal;
};

TEST(BombPair, EqualityIgnoresOrderAndHashesAlike) {
  const PairCase cases[] = {
      {{"ColorBomb", "CrossBomb"}, {"CrossBomb", "ColorBomb"}, true},
      {{"SimpleBomb", "SimpleBomb"}, {"SimpleBomb", "SimpleBomb"}, true},
      {{"SimpleBomb", "CrossBomb"}, {"SimpleBomb", "SimpleBomb"}, false},
      {{"SimpleBomb", "CrossBomb"}, {"simplebomb", "CrossBomb"}, false},
      {{"SimpleChip", "SimpleBomb"}, {"SimpleBomb", "SimpleChip"}, true},
      {{"", "A"}, {"A", ""}, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.l.a + "+" + c.l.b + " vs " + c.r.a + "+" + c.r.b);
    EXPECT_EQ(c.l == c.r, c.equal);
    EXPECT_EQ(c.l.Equals(c.r), c.equal);
    EXPECT_EQ(c.l.CompareTo(c.r.a, c.r.b), c.equal);
    if (c.equal) {
      EXPECT_EQ(c.l.GetHashCode(), c.r.GetHashCode());
    }
  }
  // The constructor keeps the order given.
  const BombPair p("CrossBomb", "ColorBomb");
  EXPECT_EQ(p.a, "CrossBomb");
  EXPECT_EQ(p.b, "ColorBomb");
}

TEST(BombPair, HashIsTheWrappingSumOfFnv1a) {
  // Published 32-bit FNV-1a values.
  EXPECT_EQ(BombPair::StringHash(""), 0x811C9DC5u);
  EXPECT_EQ(BombPair::StringHash("a"), 0xE40C292Cu);
  EXPECT_EQ(BombPair::StringHash("foobar"), 0xBF9CF968u);
  // 0xE40C292C + 0xE40C292C wraps past 2^32.
  EXPECT_EQ(BombPair("a", "a").GetHashCode(), static_cast<int32_t>(0xC8185258u));
  EXPECT_EQ(BombPair("a", "foobar").GetHashCode(), static_cast<int32_t>(0xE40C292Cu + 0xBF9CF968u));
}

TEST(BombMixRegistry, SixPairsInEitherOrder) {
  engine::Runtime rt;
  EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleBomb", "SimpleBomb")) << "a new runtime starts empty";
  BombMixEffect::Initialize();
  struct Row {
    const char* a;
    const char* b;
    const char* effect;
  };
  const Row rows[] = {
      {"CrossBomb", "CrossBomb", "CrossCrossMixEffect"},
      {"SimpleBomb", "SimpleBomb", "SimpleSimpleMixEffect"},
      {"ColorBomb", "ColorBomb", "ColorColorMixEffect"},
      {"CrossBomb", "SimpleBomb", "SimpleCrossMixEffect"},
      {"SimpleBomb", "CrossBomb", "SimpleCrossMixEffect"},
      {"ColorBomb", "CrossBomb", "CrossColorMixEffect"},
      {"ColorBomb", "SimpleBomb", "SimpleColorMixEffect"},
      {"SimpleBomb", "ColorBomb", "SimpleColorMixEffect"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.a) + "+" + r.b);
    EXPECT_TRUE(BombMixEffect::ContainsPair(r.a, r.b));
    EXPECT_EQ(BombMixEffect::data->at(BombPair(r.a, r.b)), r.effect);
  }
  for (const char* kind : {"SimpleChip", "SimpleBomb", "CrossBomb", "ColorBomb"})
    EXPECT_FALSE(BombMixEffect::ContainsPair("SimpleChip", kind)) << kind;
  EXPECT_FALSE(BombMixEffect::ContainsPair("simplebomb", "SimpleBomb"));
}

TEST(BombMixRegistry, AddKeepsTheFirstTemplateAndInitializeTwiceChangesNothing) {
  engine::Runtime rt;
  BombMixEffect::Initialize();
  const size_t size = BombMixEffect::data->size();
  BombMixEffect::AddBombMixEffect(BombPair("CrossBomb", "SimpleBomb"), "SomethingElse");
  BombMixEffect::Initialize();
  EXPECT_EQ(BombMixEffect::data->size(), size);
  EXPECT_EQ(BombMixEffect::data->at(BombPair("SimpleBomb", "CrossBomb")), "SimpleCrossMixEffect");

  BombMixEffect::AddBombMixEffect(BombPair("TestKindA", "TestKindB"), "First");
  BombMixEffect::AddBombMixEffect(BombPair("TestKindB", "TestKindA"), "Second");
  EXPECT_EQ(BombMixEffect::data->at(BombPair("TestKindA", "TestKindB")), "First");
  {
    engine::Runtime other;
    EXPECT_FALSE(BombMixEffect::ContainsPair("TestKindA", "TestKindB")) << "registered in another runtime";
  }
  EXPECT_TRUE(BombMixEffect::ContainsPair("TestKindA", "TestKindB"));
}

TEST(BombMixEffect, LockedEffectStaysUntilItUnlocksAndLeaves) {
  SwapBoard b;
  b.Build({"1.3", "231", "012"});
  BombMixEffect::Mix("SimpleBomb", "SimpleBomb", b.At(1, 2)->slotForChip.Get());
  Chip* effectChip = b.ChipAt(1, 2);
  ASSERT_NE(effectChip, nullptr);
  auto* effect = effectChip->Object().GetComponent<BombMixEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetChip(), effectChip);
  EXPECT_TRUE(effect->destroingLock);
  // The cell holds the effect chip, which is no colour.
  EXPECT_EQ(effectChip->id, content::kMixEffectColourId);

  // An explosion that reaches the cell cannot remove a locked effect.
  effectChip->DestroyChip();
  b.Step();
  EXPECT_EQ(b.ChipAt(1, 2), effectChip);
  EXPECT_TRUE(effectChip->destroing);

  // Once its blast is over (0.6 s after it starts to act) it unlocks itself and leaves.
  const engine::Ref<Chip> ref = effectChip;
  b.Step(50);
  EXPECT_FALSE(ref);
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
  EXPECT_EQ(b.session->gravity(), 0);
}

TEST(BombMixEffect, UnregisteredPairAndUnknownTemplate) {
  SwapBoard b;
  b.Build({"1.3", "231", "012"});
  const size_t objects = b.rt.scene.LiveObjectCount();
  BombMixEffect::Mix("SimpleChip", "SimpleBomb", b.At(1, 2)->slotForChip.Get());
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
  EXPECT_EQ(b.rt.scene.LiveObjectCount(), objects);

  BombMixEffect::AddBombMixEffect(BombPair("TestKindX", "TestKindY"), "NoSuchTemplate");
  EXPECT_THROW(BombMixEffect::Mix("TestKindX", "TestKindY", b.At(1, 2)->slotForChip.Get()), ContentKeyError);
  EXPECT_EQ(b.ChipAt(1, 2), nullptr);
}

} // namespace
} // namespace inputtest
