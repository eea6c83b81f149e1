/*
 * Exercises the engine's scene through small gtest cases: parent and sibling structure, world
 * transforms, templates and their copies, queries by type and name, creation watchers and
 * messages. Each test builds its own Runtime, so no scene state passes from one test to the next.
 * The component types declared first give the tests something to observe, such as counts, received
 * arguments and kinds sharing a base, while enginetest::Recorder writes lifecycle steps into a
 * Journal. Results are mostly compared by pointer, which checks order and identity together. Where
 * a test destroys a component, it calls rt.Step() before it queries again.
 */
#include "test_recorder.hpp"

#include <gtest/gtest.h>

using engine::Runtime;
using engine::SceneObject;
using engine::Vec3;
using Journal = std::vector<std::string>;

namespace {

// Serves two purposes: value is plain state that a template's copy has to carry over, while hits
// and received show which messages arrived.
class Counter : public engine::ComponentOf<Counter> {
public:
  int value = 0;
  int hits = 0;
  std::vector<int> received;
  void Hit() { ++hits; }
  // std::any_cast throws std::bad_any_cast unless the argument holds exactly an int, so a sender
  // must pass an int and not, say, a long.
  void Add(const engine::MessageArg& arg) { received.push_back(std::any_cast<int>(arg)); }
  const engine::OperationTable* Operations() const override {
    // Built on the first call and then shared by all Counters; being static, it outlives the call,
    // so the returned pointer stays valid. The names given here are the strings SendMessage is
    // called with.
    static const engine::OperationTable table =
        engine::Operations<Counter>().On("Hit", &Counter::Hit).On("Add", &Counter::Add);
    return &table;
  }
};

// Has no operations of its own, so it stands for a component that a message passes by.
class Silent : public engine::ComponentOf<Silent> {};

// A base the scene never stores by itself, and two kinds of it.
class Piece : public engine::Component {};
// The second argument makes Piece the base, so a query for Piece can return a Round or a Square.
class Round : public engine::ComponentOf<Round, Piece> {};
class Square : public engine::ComponentOf<Square, Piece> {};

// Counts its every-frame steps.
class Ticker : public engine::ComponentOf<Ticker> {
public:
  // Kept apart from lateUpdates so that each of the two passes can be checked by itself: after
  // three steps each count should be 3.
  int updates = 0;
  int lateUpdates = 0;

protected:
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lateUpdates; }
};

// Compares with a tolerance because scaled and rotated positions carry rounding errors. The checks
// are non-fatal, so one bad axis does not hide the others.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(Hierarchy, SiblingOrderAndMoveToFirst) {
  Runtime rt;
  auto* p = rt.scene.CreateObject("P");
  auto* a = rt.scene.CreateObject("a", p);
  auto* b = rt.scene.CreateObject("b", p);
  auto* c = rt.scene.CreateObject("c", p);
  EXPECT_EQ(c->SiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(p->Children(), (std::vector<SceneObject*>{c, a, b}));
  // An index past the end means the last place: with c, a, b as the children, 99 moves a behind b
  // and gives c, b, a.
  a->SetSiblingIndex(99);
  EXPECT_EQ(p->Children(), (std::vector<SceneObject*>{c, b, a}));
  EXPECT_EQ(p->FindChild("b"), b);
}

TEST(Hierarchy, WorldTransformThroughParents) {
  Runtime rt;
  auto* p = rt.scene.CreateObject("P");
  p->SetLocalPosition({1, 2, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  auto* c = rt.scene.CreateObject("C", p);
  c->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then the parent's position: (1, 0) doubles to (2, 0), turns
  // by 90 degrees to (0, 2), and adding (1, 2) gives (1, 4).
  ExpectNear(c->Position(), {1, 4, 0});
  EXPECT_FLOAT_EQ(c->Rotation(), 90);
  c->SetPosition({0, 0, 0});
  ExpectNear(c->Position(), {0, 0, 0});
  // Re-parenting keeps the world position by default.
  c->SetParent(nullptr);
  ExpectNear(c->Position(), {0, 0, 0});
  // With no parent left, the local scale has to take over the factor 2 that came from P; otherwise
  // the object would shrink when detached.
  ExpectNear(c->LocalScale(), {2, 2, 1});
}

TEST(Hierarchy, ActiveInHierarchyFollowsAncestors) {
  Runtime rt;
  auto* p = rt.scene.CreateObject("P");
  auto* c = rt.scene.CreateObject("C", p);
  p->SetActive(false);
  // The parent's switch leaves the child's own flag alone, which is why turning the parent on
  // again is enough to bring the child back.
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_EQ(rt.scene.Find("C"), nullptr) << "find answers active objects only";
  p->SetActive(true);
  EXPECT_EQ(rt.scene.Find("C"), c);
}

TEST(Templates, InstantiateDeepCopiesAndRunsCreationOnCopyOnly) {
  Runtime rt;
  Journal j;
  auto* tpl = rt.scene.CreateTemplate("Chip");
  tpl->AddComponent<enginetest::Recorder>(&j, "root");
  tpl->AddComponent<Counter>()->value = 7;
  auto* child = rt.scene.CreateObject("Sprite", tpl);
  child->AddComponent<enginetest::Recorder>(&j, "child");
  child->SetLocalPosition({0, 1, 0});
  // A whole step runs before the journal is read, so a lifecycle call made late, during the step,
  // would show up as well as one made by AddComponent.
  rt.Step();
  EXPECT_TRUE(j.empty()) << "templates get no lifecycle steps";
  EXPECT_EQ(rt.scene.Find("Chip"), nullptr);
  EXPECT_TRUE(rt.scene.FindObjectsOfType<Counter>().empty());

  auto* parent = rt.scene.CreateObject("Board");
  auto* copy = rt.scene.Instantiate(*tpl, parent);
  // No step lies between Instantiate and this check, so the creation steps ran inside the call:
  // create and enable for the root, then the same for its child.
  EXPECT_EQ(j, (Journal{"root:create", "root:enable", "child:create", "child:enable"}));
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_FALSE(copy->IsTemplate());
  ASSERT_EQ(copy->ChildCount(), 1);
  EXPECT_EQ(copy->Child(0)->Name(), "Sprite");
  EXPECT_FLOAT_EQ(copy->Child(0)->LocalPosition().y, 1);
  auto* counter = copy->GetComponent<Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(counter, tpl->GetComponent<Counter>());
  EXPECT_EQ(counter->value, 7);
  counter->value = 1;
  EXPECT_EQ(tpl->GetComponent<Counter>()->value, 7) << "the copy is independent of the template";
  // The copy keeps the template's name, and the lookup that gave null while the template stood
  // alone now finds the copy.
  EXPECT_EQ(rt.scene.Find("Chip"), copy);
}

TEST(Templates, InactiveCopyCreatesWhenActivated) {
  Runtime rt;
  Journal j;
  auto* tpl = rt.scene.CreateTemplate("T");
  tpl->AddComponent<enginetest::Recorder>(&j, "t");
  // The copy takes over the inactive flag, so its creation steps wait for SetActive(true) and then
  // run at once, with no step needed.
  tpl->SetActive(false);
  auto* copy = rt.scene.Instantiate(*tpl);
  EXPECT_TRUE(j.empty());
  copy->SetActive(true);
  EXPECT_EQ(j, (Journal{"t:create", "t:enable"}));
}

TEST(Queries, ComponentsOfTypeInCreationOrderAndOnChildren) {
  Runtime rt;
  auto* a = rt.scene.CreateObject("a");
  auto* b = rt.scene.CreateObject("b");
  // Added to b before a gets its own, although a is the older object: the expected order cb, ca,
  // ci follows the components' creation, not the objects'.
  auto* cb = b->AddComponent<Counter>();
  auto* ca = a->AddComponent<Counter>();
  auto* inner = rt.scene.CreateObject("inner", a);
  auto* ci = inner->AddComponent<Counter>();
  EXPECT_EQ(rt.scene.FindObjectsOfType<Counter>(), (std::vector<Counter*>{cb, ca, ci}));
  EXPECT_EQ(a->GetComponentInChildren<Counter>(), ca);
  EXPECT_EQ(a->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{ca, ci}));
  inner->SetActive(false);
  EXPECT_EQ(a->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{ca}));
  EXPECT_EQ(a->GetComponentsInChildren<Counter>(true).size(), 2u);
  rt.scene.Destroy(cb);
  rt.Step();
  // Two reasons leave ca alone: cb is destroyed, and ci still exists but sits on the inactive
  // object inner.
  EXPECT_EQ(rt.scene.FindObjectsOfType<Counter>(), (std::vector<Counter*>{ca}));
}

// A query for a base class merges the lists of its kinds: creation order across kinds,
// not kind by kind. A kind that first appears after a query, or whose components were
// all gone when a query first ran, is still found later.
TEST(Queries, BaseClassQueryKeepsCreationOrderAcrossKinds) {
  Runtime rt;
  auto* r1 = rt.scene.CreateObject("r1")->AddComponent<Round>();
  // Asked before the first Square exists, so that an empty answer remembered from here would make
  // the later Square and Piece queries fail.
  EXPECT_TRUE(rt.scene.FindObjectsOfType<Square>().empty());
  auto* gone = rt.scene.CreateObject("gone")->AddComponent<Silent>();
  rt.scene.Destroy(gone);
  rt.Step();
  EXPECT_EQ(rt.scene.FindObjectOfType<Silent>(), nullptr);

  auto* s1 = rt.scene.CreateObject("s1")->AddComponent<Square>();
  rt.scene.CreateObject("other")->AddComponent<Counter>();
  auto* holder = rt.scene.CreateObject("two");
  // Round and Square alternate across the objects (r1, s1, r2, s2), so a merge that listed kind by
  // kind would give r1, r2, s1, s2 and be caught.
  auto* r2 = holder->AddComponent<Round>();
  auto* s2 = holder->AddComponent<Square>();
  auto* silent = rt.scene.CreateObject("silent")->AddComponent<Silent>();
  EXPECT_EQ(rt.scene.FindObjectsOfType<Piece>(), (std::vector<Piece*>{r1, s1, r2, s2}));
  EXPECT_EQ(rt.scene.FindObjectsOfType<Square>(), (std::vector<Square*>{s1, s2}));
  EXPECT_EQ(rt.scene.FindObjectOfType<Silent>(), silent);
  EXPECT_EQ(rt.scene.FindObjectOfType<Piece>(), r1);

  // Makes the oldest Piece inactive: the plain queries must skip it, while passing true still
  // lists it in its old first place.
  r1->Object().SetActive(false);
  EXPECT_EQ(rt.scene.FindObjectOfType<Piece>(), s1) << "the first on an active object";
  EXPECT_EQ(rt.scene.FindObjectsOfType<Piece>(), (std::vector<Piece*>{s1, r2, s2}));
  EXPECT_EQ(rt.scene.FindObjectsOfType<Piece>(true), (std::vector<Piece*>{r1, s1, r2, s2}));
  rt.scene.Destroy(s1);
  rt.Step();
  EXPECT_EQ(rt.scene.FindObjectOfType<Piece>(), r2);
}

// Template components are no part of the live scene: never stepped, never found, even
// while copies of them are; the copies are found in the order they were made.
TEST(Templates, NeverSteppedNorFoundBesideTheirCopies) {
  Runtime rt;
  auto* tpl = rt.scene.CreateTemplate("Chip");
  auto* tplTicker = tpl->AddComponent<Ticker>();
  auto* tplRound = rt.scene.CreateObject("Face", tpl)->AddComponent<Round>();
  auto* first = rt.scene.Instantiate(*tpl);
  // Made between the two copies, so the expected order shows that copied components take their
  // place by when the copy was made.
  auto* own = rt.scene.CreateObject("Own")->AddComponent<Round>();
  auto* second = rt.scene.Instantiate(*tpl);
  for (int i = 0; i < 3; ++i)
    rt.Step();
  EXPECT_EQ(tplTicker->updates + tplTicker->lateUpdates, 0);
  EXPECT_EQ(first->GetComponent<Ticker>()->updates, 3);
  EXPECT_EQ(second->GetComponent<Ticker>()->lateUpdates, 3);
  EXPECT_EQ(rt.scene.FindObjectsOfType<Ticker>(true),
            (std::vector<Ticker*>{first->GetComponent<Ticker>(), second->GetComponent<Ticker>()}));
  // Passing true includes inactive objects, so the template's Round is shown to be left out even
  // from the widest query.
  const std::vector<Round*> rounds = rt.scene.FindObjectsOfType<Round>(true);
  EXPECT_EQ(rounds, (std::vector<Round*>{first->Child(0)->GetComponent<Round>(), own,
                                         second->Child(0)->GetComponent<Round>()}));
  EXPECT_EQ(std::count(rounds.begin(), rounds.end(), tplRound), 0);
}

// A creation watcher hears of every component of its type (a base type takes its kinds)
// that joins the live scene: added to a live or inactive object or copied with a
// template, at once and before its creation step; never of the template's own, nor after
// it stopped watching.
TEST(Queries, CreationWatcherHearsOfEveryNewLiveComponentOfItsType) {
  Runtime rt;
  std::vector<Piece*> heard;
  std::vector<bool> createdYet;
  const uint64_t watcher = rt.scene.WatchCreations<Piece>([&](Piece& p) {
    heard.push_back(&p);
    // Noted during the callback, since the state changes once creation has run. Own's object is
    // active, so a watcher called after the enable step would record true for it.
    createdYet.push_back(p.IsActiveAndEnabled());
  });
  auto* tpl = rt.scene.CreateTemplate("Chip");
  tpl->AddComponent<Round>();
  rt.scene.CreateObject("Face", tpl)->AddComponent<Square>();
  EXPECT_TRUE(heard.empty()) << "a template's components are no part of the live scene";

  auto* own = rt.scene.CreateObject("Own")->AddComponent<Round>();
  rt.scene.CreateObject("Other")->AddComponent<Counter>();
  auto* hidden = rt.scene.CreateObject("Hidden");
  hidden->SetActive(false);
  auto* asleep = hidden->AddComponent<Square>();
  auto* copy = rt.scene.Instantiate(*tpl);
  EXPECT_EQ(heard, (std::vector<Piece*>{own, asleep, copy->GetComponent<Round>(),
                                        copy->Child(0)->GetComponent<Square>()}));
  // One false for each of the four components heard of.
  EXPECT_EQ(createdYet, std::vector<bool>(4, false));

  rt.scene.StopWatching(watcher);
  // Makes another Round and Square, which would raise the count from 4 to 6 if the watcher were
  // still registered.
  rt.scene.Instantiate(*tpl);
  EXPECT_EQ(heard.size(), 4u);
}

// An instantiated object and its children are named once each in the index.
TEST(Queries, InstantiatedObjectsAreFoundOnceByName) {
  Runtime rt;
  auto* tpl = rt.scene.CreateTemplate("Chip");
  rt.scene.CreateObject("Sprite", tpl);
  EXPECT_TRUE(rt.scene.FindAll("Chip").empty());
  auto* before = rt.scene.CreateObject("Chip");
  // Made between two plain objects of the same name, so the list shows both that the copy appears
  // once and that it keeps its place by creation.
  auto* copy = rt.scene.Instantiate(*tpl);
  auto* after = rt.scene.CreateObject("Chip");
  EXPECT_EQ(rt.scene.FindAll("Chip"), (std::vector<SceneObject*>{before, copy, after}));
  EXPECT_EQ(rt.scene.FindAll("Sprite"), std::vector<SceneObject*>{copy->Child(0)});
  copy->SetName("Renamed");
  EXPECT_EQ(rt.scene.FindAll("Chip"), (std::vector<SceneObject*>{before, after}));
  EXPECT_EQ(rt.scene.FindAll("Renamed"), std::vector<SceneObject*>{copy});
}

TEST(Queries, FindByNameAfterRenameAndDuplicates) {
  Runtime rt;
  auto* first = rt.scene.CreateObject("Slot_0x0");
  auto* second = rt.scene.CreateObject("Slot_0x0");
  EXPECT_EQ(rt.scene.Find("Slot_0x0"), first);
  // Renaming has to update both names: the old one then leads to the next object holding it, and
  // the new one to this object.
  first->SetName("Other");
  EXPECT_EQ(rt.scene.Find("Slot_0x0"), second);
  EXPECT_EQ(rt.scene.Find("Other"), first);
  EXPECT_EQ(rt.scene.Find("Missing"), nullptr);
}

TEST(Messages, ZeroOneAndTwoReceivers) {
  Runtime rt;
  auto* none = rt.scene.CreateObject("none");
  none->AddComponent<Silent>();
  // SendMessage returns how many components took the message. One with no matching operation adds
  // nothing, and a message nobody takes gives 0 and not an error.
  EXPECT_EQ(none->SendMessage("Hit"), 0);

  auto* one = rt.scene.CreateObject("one");
  auto* c1 = one->AddComponent<Counter>();
  one->AddComponent<Silent>();
  EXPECT_EQ(one->SendMessage("Hit"), 1);
  EXPECT_EQ(c1->hits, 1);
  EXPECT_EQ(one->SendMessage("Unknown"), 0);

  auto* two = rt.scene.CreateObject("two");
  auto* a = two->AddComponent<Counter>();
  auto* b = two->AddComponent<Counter>();
  // Both Counters on the object receive the argument; delivery does not stop at the first taker.
  EXPECT_EQ(two->SendMessage("Add", 5), 2);
  EXPECT_EQ(a->received, std::vector<int>{5});
  EXPECT_EQ(b->received, std::vector<int>{5});
}
