/*
 * Pins down the order in which a runtime calls the steps of its components, and how long handles
 * to objects and components keep resolving. Recorder components append entries such as "a:update"
 * to a journal that each lifecycle test compares as a whole or searches, and their onUpdate
 * callback lets a test change the scene in the middle of a frame. Some tests clear the journal
 * after the set-up frame, so that the comparison covers only what follows.
 */
#include "test_recorder.hpp"

#include <gtest/gtest.h>

using engine::Runtime;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Create and enable run inside AddComponent, before any frame; start waits for the first Step. The
// second Step adds only update and late, so start runs once.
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

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Runtime rt;
  Journal j;
  auto* obj = rt.scene.CreateObject("A");
  auto* a = obj->AddComponent<Recorder>(&j, "a");
  // The flag limits the spawning to the first frame; without it a second B would put its own
  // create and enable entries into the second comparison.
  bool spawned = false;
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
  // Every pending start comes before the first update of the frame, so b:start precedes a:update
  // although a is the older component.
  EXPECT_EQ(j, (Journal{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndToggleFiresSteps) {
  Runtime rt;
  Journal j;
  auto* a = rt.scene.CreateObject("A")->AddComponent<Recorder>(&j, "a");
  rt.Step();
  j.clear();
  // SetEnabled records its step at once, outside a frame. The Step in between adds nothing, and
  // enabling again brings no second start, since the component had started in the set-up frame.
  a->SetEnabled(false);
  rt.Step();
  a->SetEnabled(true);
  rt.Step();
  EXPECT_EQ(j, (Journal{"a:disable", "a:enable", "a:update", "a:late"}));
}

// The child is active itself, but its inactive parent holds back even the create step. Later
// toggles of the parent repeat only disable and enable.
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
  // Handles rather than the raw pointers are checked after the frame, because the objects behind
  // the pointers are gone by then.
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
  // Destroying the root takes the child along, so a lookup by name no longer finds it. In the
  // journal both disables come before the first destroyed entry, parent before child.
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
  // The index is captured by value because the callbacks run after the loop has ended. In frame 1
  // all five objects still update, since destruction waits for the end of the frame, and spawn
  // five. Only O0 is left to update in frame 2 and spawns one more: 1 + 5 + 1 = 7. The spawned
  // recorders get no callback, so they add nothing.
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

TEST(Lifecycle, SingleComponentDestruction) {
  Runtime rt;
  Journal j;
  auto* obj = rt.scene.CreateObject("A");
  auto* a = obj->AddComponent<Recorder>(&j, "a");
  obj->AddComponent<Recorder>(&j, "b");
  engine::Ref<Recorder> ref(a);
  rt.Step();
  // Destroying a component is deferred like destroying an object, so the handle resolves until the
  // next Step ends. The object itself stays, with b as its only component.
  rt.scene.Destroy(a);
  EXPECT_TRUE(ref);
  rt.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(obj->Components().size(), 1u);
  EXPECT_NE(std::find(j.begin(), j.end(), "a:destroyed"), j.end());
}

TEST(Lifecycle, ExceptionInUpdateIsLoggedAndEndsOnlyThatStep) {
  Runtime rt;
  engine::LogCapture capture(rt.log);
  Journal j;
  auto* a = rt.scene.CreateObject("A")->AddComponent<Recorder>(&j, "a");
  rt.scene.CreateObject("B")->AddComponent<Recorder>(&j, "b");
  // The exception costs a the rest of its update only: b still updates in the same frame, and a
  // still gets its late step.
  a->onUpdate = [](Recorder&) { throw std::out_of_range("no such template"); };
  rt.Step();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no such template"));
  EXPECT_NE(std::find(j.begin(), j.end(), "b:update"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "a:late"), j.end());
}

TEST(Handles, StaleHandleDoesNotResolveToReusedSlot) {
  Runtime rt;
  auto* a = rt.scene.CreateObject("A");
  engine::Ref<engine::SceneObject> old(a);
  rt.scene.Destroy(a);
  rt.Step();
  auto* b = rt.scene.CreateObject("B"); // likely reuses A's slot
  // The old handle must read as none whether or not B took over the slot, so the test does not
  // depend on the reuse.
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(engine::Ref<engine::SceneObject>(b).Get(), b);
}

TEST(Handles, HandleFromAnotherRuntimeReadsAsNone) {
  // Declared outside the block so that it outlives the runtime it came from. A and B are each the
  // first object the test creates in their runtime, so a handle matched by position alone could
  // resolve to B.
  engine::Ref<engine::SceneObject> fromFirst;
  {
    Runtime first;
    fromFirst = first.scene.CreateObject("A");
  }
  Runtime second;
  second.scene.CreateObject("B");
  EXPECT_EQ(fromFirst.Get(), nullptr);
}
