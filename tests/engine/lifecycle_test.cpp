/*
 * Drives a Runtime one frame at a time with Step() and checks in what order components are
 * created, enabled, started, updated and destroyed. Most tests hang Recorder components on scene
 * objects; these append entries such as "a:update" to a journal the test owns, and the whole
 * journal is then compared. An update is journaled before its onUpdate hook runs, so whatever the
 * hook causes shows up after it, even when it throws. Destroy only takes effect at the end of a
 * frame, so tests hold Ref handles to see when an object is really gone. The last tests check that
 * such handles never resolve to a different object.
 */
#include "test_recorder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Runtime;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Create and enable run inside AddComponent, before any Step. Start waits for the first Step and
// runs once, ahead of that frame's update.
TEST(Lifecycle, StepsRunInFrameOrder) {
  Runtime rt;
  Journal j;
  auto* obj = rt.scene.CreateObject("A");
  obj->AddComponent<Recorder>(&j, "a");
  EXPECT_EQ(j, (Journal{"a:create", "a:enable"}));
  rt.Step();
  rt.Step();
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));
}

// Only create and enable happen at once for a component added in mid-frame. In the next frame
// b:start comes before a:update although a is older, so starts are finished before the updates
// begin.
TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Runtime rt;
  Journal j;
  auto* obj = rt.scene.CreateObject("A");
  auto* a = obj->AddComponent<Recorder>(&j, "a");
  bool spawned = false;
  // The flag limits the hook to one spawn; without it the second Step would create another B and
  // the second journal would not match.
  a->onUpdate = [&](Recorder&) {
    if (!spawned) {
      spawned = true;
      rt.scene.CreateObject("B")->AddComponent<Recorder>(&j, "b");
    }
  };
  rt.Step();
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "b:create", "b:enable", "a:late"}))
      << "b gets no update or late step in the frame of its creation";
  j.clear();
  rt.Step();
  EXPECT_EQ(j, (Journal{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

// The frame between the two toggles adds nothing to the journal, and enabling again brings no
// second start.
TEST(Lifecycle, DisabledComponentGetsNoUpdateAndToggleFiresSteps) {
  Runtime rt;
  Journal j;
  auto* a = rt.scene.CreateObject("A")->AddComponent<Recorder>(&j, "a");
  rt.Step();
  j.clear();
  a->SetEnabled(false);
  rt.Step();
  a->SetEnabled(true);
  rt.Step();
  EXPECT_EQ(j, (Journal{"a:disable", "a:enable", "a:update", "a:late"}));
}

// The child is active itself, but its inactive parent holds back even create. No Step follows the
// SetActive calls, so the journal shows that they notify descendants directly. Create stays at one
// entry however often the parent is toggled.
TEST(Lifecycle, InactiveObjectCreatesOnFirstActivation) {
  Runtime rt;
  Journal j;
  auto* parent = rt.scene.CreateObject("P");
  parent->SetActive(false);
  auto* child = rt.scene.CreateObject("C", parent);
  child->AddComponent<Recorder>(&j, "c");
  rt.Step();
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
  parent->SetActive(false);
  EXPECT_EQ(j.back(), "c:disable");
  parent->SetActive(true);
  EXPECT_EQ(j.back(), "c:enable");
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:create"), 1);
}

TEST(Lifecycle, DestructionTakesEffectAtEndOfFrameWithDescendants) {
  Runtime rt;
  Journal j;
  auto* root = rt.scene.CreateObject("Root");
  auto* child = rt.scene.CreateObject("Child", root);
  auto* rc = root->AddComponent<Recorder>(&j, "root");
  child->AddComponent<Recorder>(&j, "child");
  // These handles are what may be asked after the second Step; the raw pointers root, child and rc
  // cannot tell that their targets are gone.
  engine::Ref<engine::SceneObject> rootRef(root), childRef(child);
  engine::Ref<Recorder> compRef(rc);
  rt.Step();
  j.clear();

  rc->onUpdate = [&](Recorder&) {
    rt.scene.Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
  };
  rt.Step();
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(rt.scene.Find("Child"), nullptr);
  // Both got their late step (destruction is at the very end), then disable and destroyed.
  EXPECT_EQ(j, (Journal{"root:update", "child:update", "root:late", "child:late", "root:disable",
                        "child:disable", "root:destroyed", "child:destroyed"}));
}

TEST(Lifecycle, DestroyingDuringIterationIsSafe) {
  Runtime rt;
  Journal j;
  std::vector<engine::Ref<engine::SceneObject>> objs;
  for (int i = 0; i < 5; ++i) {
    std::string name = "O"; // appended, not "O" + a temporary: g++ 12 -O3 warns on that (-Wrestrict)
    name += std::to_string(i);
    objs.emplace_back(rt.scene.CreateObject(name));
  }
  // A destroyed object still finishes its frame, so O1 runs after O0 destroyed it and in turn
  // destroys O2, down to O4. That is why frame 1 spawns five objects, not one. The hooks run after
  // this loop has ended, so each copies its own i.
  for (int i = 0; i < 5; ++i) {
    auto* r = objs[i]->AddComponent<Recorder>(&j, std::to_string(i));
    // Every object destroys the next one and creates a new one while updates run.
    r->onUpdate = [&, i](Recorder&) {
      if (i + 1 < 5)
        rt.scene.Destroy(objs[i + 1].Get()); // none once gone: destroying none does nothing
      rt.scene.CreateObject("new")->AddComponent<Recorder>(&j, "n");
    };
  }
  rt.Step();
  rt.Step();
  EXPECT_EQ(rt.scene.LiveObjectCount(), 1u + 5u + 1u) << "O0 plus five spawned in frame 1, one in frame 2";
}

// Destroying a component leaves its object and its sibling b in place, and the handle still
// resolves until the next Step ends.
TEST(Lifecycle, SingleComponentDestruction) {
  Runtime rt;
  Journal j;
  auto* obj = rt.scene.CreateObject("A");
  auto* a = obj->AddComponent<Recorder>(&j, "a");
  obj->AddComponent<Recorder>(&j, "b");
  engine::Ref<Recorder> ref(a);
  rt.Step();
  rt.scene.Destroy(a);
  EXPECT_TRUE(ref);
  rt.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(obj->Components().size(), 1u);
  EXPECT_NE(std::find(j.begin(), j.end(), "a:destroyed"), j.end());
}

// Components destroyed by another one's update (before and after it in the order)
// still finish the frame; the rest keep their order in the frames after, through more
// removals, and the queries agree with the update order.
TEST(Lifecycle, ComponentRemovalInTheMiddleOfAFrame) {
  Runtime rt;
  Journal j;
  std::vector<Recorder*> r;
  for (int i = 0; i < 5; ++i)
    r.push_back(rt.scene.CreateObject("O")->AddComponent<Recorder>(&j, std::to_string(i)));
  // Gets the five starts out of the way, so the journals below hold only what the removals cause.
  rt.Step();
  int frame = 0;
  r[1]->onUpdate = [&](Recorder& self) {
    if (++frame == 1) {
      // One victim is still to be updated in this frame and the other already was; both must get
      // their late step.
      rt.scene.Destroy(r[3]);
      rt.scene.Destroy(r[0]);
      r.push_back(self.Object().AddComponent<Recorder>(&j, "5"));
    } else if (frame == 2) {
      rt.scene.Destroy(r[2]); // its place in the lists moved when 0 left
    }
  };
  j.clear();
  rt.Step();
  // Separate Destroy calls are carried out in the order they were made, 3 before 0, each with
  // disable and destroyed together. Within one destroyed subtree, by contrast, all disables come
  // first.
  EXPECT_EQ(j, (Journal{"0:update", "1:update", "5:create", "5:enable", "2:update", "3:update", "4:update",
                        "0:late", "1:late", "2:late", "3:late", "4:late", "3:disable", "3:destroyed",
                        "0:disable", "0:destroyed"}));
  j.clear();
  rt.Step();
  // Component 5 sits on the object of 1 but updates last: the order follows when components were
  // added, not which object holds them.
  EXPECT_EQ(j, (Journal{"5:start", "1:update", "2:update", "4:update", "5:update", "1:late", "2:late",
                        "4:late", "5:late", "2:disable", "2:destroyed"}));
  j.clear();
  rt.Step();
  EXPECT_EQ(j, (Journal{"1:update", "4:update", "5:update", "1:late", "4:late", "5:late"}));
  EXPECT_EQ(rt.scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r[1], r[4], r[5]}));
}

namespace {
// Every way of overriding the every-frame steps; each writes into a shared count.
struct Steps {
  int updates = 0;
  int lateUpdates = 0;
};
class PublicSteps : public engine::ComponentOf<PublicSteps> {
public:
  explicit PublicSteps(Steps* s) : s_(s) {}
  void OnUpdate() override { ++s_->updates; }
  void OnLateUpdate() override { ++s_->lateUpdates; }
  Steps* s_;
};
// Code outside the class cannot name these overrides, yet a virtual call through the base reaches
// them, so they have to be counted as overrides too.
class PrivateSteps : public engine::ComponentOf<PrivateSteps> {
public:
  explicit PrivateSteps(Steps* s) : s_(s) {}

private:
  void OnUpdate() override { ++s_->updates; }
  void OnLateUpdate() override { ++s_->lateUpdates; }
  Steps* s_;
};
class StepsInBase : public engine::Component {
public:
  // Null until the test sets it after AddComponent, which must happen before the first Step
  // because both steps dereference it.
  Steps* s_ = nullptr;

protected:
  void OnUpdate() override { ++s_->updates; }
  void OnLateUpdate() override { ++s_->lateUpdates; }
};
// Declares no step itself; both overrides come from the base passed as the second argument.
class KindOfStepsInBase : public engine::ComponentOf<KindOfStepsInBase, StepsInBase> {};
class OnlyLate : public engine::ComponentOf<OnlyLate> {
public:
  explicit OnlyLate(Steps* s) : s_(s) {}

protected:
  void OnLateUpdate() override { ++s_->lateUpdates; }
  Steps* s_;
};
// Derives from a ComponentOf type without being one itself.
class StepsInSubclass : public OnlyLate {
public:
  using OnlyLate::OnlyLate;

protected:
  // OnlyLate alone keeps the default update, so judging this type by its ComponentOf class would
  // miss this override.
  void OnUpdate() override { ++s_->updates; }
};
} // namespace

// The scene leaves out of its update lists only the types that keep the default step;
// an override of any access, in a base or in a subclass, is stepped every frame.
TEST(Lifecycle, EveryOverrideOfAStepIsStepped) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&, Steps*)> add;
    Steps expected;
  };
  const Case cases[] = {
      {"public", [](engine::SceneObject& o, Steps* s) { o.AddComponent<PublicSteps>(s); }, {3, 3}},
      {"private", [](engine::SceneObject& o, Steps* s) { o.AddComponent<PrivateSteps>(s); }, {3, 3}},
      {"in a base",
       [](engine::SceneObject& o, Steps* s) { o.AddComponent<KindOfStepsInBase>()->s_ = s; },
       {3, 3}},
      {"late only", [](engine::SceneObject& o, Steps* s) { o.AddComponent<OnlyLate>(s); }, {0, 3}},
      {"in a subclass", [](engine::SceneObject& o, Steps* s) { o.AddComponent<StepsInSubclass>(s); }, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    Steps steps;
    c.add(*rt.scene.CreateObject("A"), &steps);
    // Three frames give 3 and not 2, because the frame that starts a component also updates it.
    for (int i = 0; i < 3; ++i)
      rt.Step();
    EXPECT_EQ(steps.updates, c.expected.updates);
    EXPECT_EQ(steps.lateUpdates, c.expected.lateUpdates);
  }
}

// The failure costs a only the rest of that update: b is still updated, and a still gets its late
// step in the same frame.
TEST(Lifecycle, ExceptionInUpdateIsLoggedAndEndsOnlyThatStep) {
  Runtime rt;
  engine::LogCapture capture(rt.log);
  Journal j;
  auto* a = rt.scene.CreateObject("A")->AddComponent<Recorder>(&j, "a");
  rt.scene.CreateObject("B")->AddComponent<Recorder>(&j, "b");
  a->onUpdate = [](Recorder&) { throw std::out_of_range("no such template"); };
  rt.Step();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no such template"));
  EXPECT_NE(std::find(j.begin(), j.end(), "b:update"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "a:late"), j.end());
}

// The walk has one guard: after a failure it goes on with the next component, so two
// failing in a row are each logged by their own object's name, and every other one is
// stepped exactly once.
TEST(Lifecycle, FailuresInARowEachEndOnlyTheirOwnStep) {
  Runtime rt;
  engine::LogCapture capture(rt.log);
  Journal j;
  auto* first = rt.scene.CreateObject("First")->AddComponent<Recorder>(&j, "first");
  auto* second = rt.scene.CreateObject("Second")->AddComponent<Recorder>(&j, "second");
  rt.scene.CreateObject("Third")->AddComponent<Recorder>(&j, "third");
  first->onUpdate = [](Recorder&) { throw std::runtime_error("first broke"); };
  second->onUpdate = [](Recorder&) { throw std::runtime_error("second broke"); };
  rt.Step();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'First' failed: first broke"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Second' failed: second broke"));
  // Exactly one entry each rules out both mistakes in resuming: restarting the walk would repeat
  // first:update, and skipping too far would lose second:update or third:update.
  for (const char* step :
       {"first:update", "second:update", "third:update", "first:late", "second:late", "third:late"})
    EXPECT_EQ(std::count(j.begin(), j.end(), step), 1) << step;
}

TEST(Handles, StaleHandleDoesNotResolveToReusedSlot) {
  Runtime rt;
  auto* a = rt.scene.CreateObject("A");
  engine::Ref<engine::SceneObject> old(a);
  rt.scene.Destroy(a);
  // Destroy alone would leave A resolvable; the end of this frame is what removes it before B is
  // created.
  rt.Step();
  auto* b = rt.scene.CreateObject("B"); // likely reuses A's slot
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(engine::Ref<engine::SceneObject>(b).Get(), b);
}

// The handle outlives the runtime it came from. B is the first object of the second runtime as A
// was of the first, so a handle that knew only a position could wrongly find B.
TEST(Handles, HandleFromAnotherRuntimeReadsAsNone) {
  engine::Ref<engine::SceneObject> fromFirst;
  {
    Runtime first;
    fromFirst = first.scene.CreateObject("A");
  }
  Runtime second;
  second.scene.CreateObject("B");
  EXPECT_EQ(fromFirst.Get(), nullptr);
}
