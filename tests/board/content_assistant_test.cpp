/*
 * Checks the catalogue that hands out copies of named templates. The fixture makes the templates
 * first and passes them as a list when the component is added; registration happens there, under
 * each object's name, and sets the static main handle. Requests by name then return a fresh copy,
 * optionally placed and turned, or throw ContentKeyError. Faults in the list are logged instead of
 * thrown, and they end the registration at that entry.
 */
#include "game/board/content_assistant.hpp"

#include "engine/runtime.hpp"

#include <gtest/gtest.h>

namespace {

using chipfall::ContentAssistant;
using chipfall::ContentAssistantItem;
using chipfall::ContentKeyError;
using engine::LogCapture;
using engine::LogLevel;
using engine::Runtime;
using engine::SceneObject;
using engine::Vec3;

// A component that counts its creation steps and carries a value to tell copies apart.
class Marker : public engine::ComponentOf<Marker> {
public:
  int value = 0;
  // Stays 0 on a template and on an inactive copy, which is how the tests see whether the creation
  // step has run.
  int created = 0;

protected:
  void OnCreate() override { ++created; }
};

// Asks the catalogue for a template every frame; the error must end only this step.
class Requester : public engine::ComponentOf<Requester> {
public:
  std::string key;
  int attempts = 0;
  int made = 0;

protected:
  void OnUpdate() override {
    ++attempts;
    // Throws for an unknown key, so the count below is not reached and made stays behind attempts.
    ContentAssistant::main->GetItem(key);
    ++made;
  }
};

class ContentAssistantTest : public ::testing::Test {
protected:
  Runtime rt;
  SceneObject* block = nullptr;
  SceneObject* jelly = nullptr;
  SceneObject* wall = nullptr;
  SceneObject* hidden = nullptr;
  ContentAssistant* catalogue = nullptr;

  void SetUp() override {
    block = rt.scene.CreateTemplate("Block");
    block->AddComponent<Marker>()->value = 3;
    // A child with its own marker value, so that a copy missing its children, or sharing them with
    // the template, is noticed.
    SceneObject* crack = rt.scene.CreateObject("Crack", block);
    crack->AddComponent<Marker>()->value = 9;
    crack->SetLocalPosition({0.1f, 0.2f, 0.0f});

    jelly = rt.scene.CreateTemplate("Jelly");
    // Position and rotation differ from the defaults, so the tests can tell whether a request kept
    // or replaced them.
    jelly->SetPosition({1.0f, 2.0f, 0.5f});
    jelly->SetRotation(30.0f);

    wall = rt.scene.CreateTemplate("Wall");
    wall->AddComponent<Marker>();

    hidden = rt.scene.CreateTemplate("Hidden");
    hidden->AddComponent<Marker>();
    // Switched off before registration, to show that an inactive template is registered like the
    // others.
    hidden->SetActive(false);

    // Comes last because the component takes its entries, and their names, when it is added.
    catalogue = rt.scene.CreateObject("Content")->AddComponent<ContentAssistant>(
        std::vector<ContentAssistantItem>{{block}, {jelly}, {wall}, {hidden}});
  }
};

TEST_F(ContentAssistantTest, RegistersEveryEntryUnderItsObjectNameAndSetsMain) {
  EXPECT_EQ(ContentAssistant::main.Get(), catalogue);
  ASSERT_EQ(catalogue->content.size(), 4u);
  EXPECT_EQ(catalogue->content.at("Block").Get(), block);
  EXPECT_EQ(catalogue->content.at("Jelly").Get(), jelly);
  EXPECT_EQ(catalogue->content.at("Wall").Get(), wall);
}

TEST_F(ContentAssistantTest, EachRequestIsAnIndependentDeepCopyWithItsOwnCreationStep) {
  SceneObject* a = catalogue->GetItem("Block");
  SceneObject* b = catalogue->GetItem("Block");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, block);
  EXPECT_FALSE(a->IsTemplate());
  EXPECT_EQ(a->Parent(), nullptr) << "a copy stands at the top level";

  // Components and children are copied, and the creation step runs on the copy only.
  Marker* ma = a->GetComponent<Marker>();
  Marker* mb = b->GetComponent<Marker>();
  Marker* mt = block->GetComponent<Marker>();
  ASSERT_NE(ma, nullptr);
  ASSERT_NE(mb, nullptr);
  EXPECT_NE(ma, mt);
  EXPECT_EQ(ma->value, 3);
  // One creation step on the copy and none on the template: copying does not carry over or trigger
  // the template's own.
  EXPECT_EQ(ma->created, 1);
  EXPECT_EQ(mt->created, 0);
  ASSERT_EQ(a->ChildCount(), 1);
  SceneObject* crackCopy = a->Child(0);
  EXPECT_NE(crackCopy, block->Child(0));
  EXPECT_EQ(crackCopy->Name(), "Crack");
  ASSERT_NE(crackCopy->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(crackCopy->GetComponent<Marker>()->value, 9);
  EXPECT_EQ(crackCopy->GetComponent<Marker>()->created, 1);
  EXPECT_EQ(crackCopy->LocalPosition(), (Vec3{0.1f, 0.2f, 0.0f}));

  // Changing one copy changes neither the template nor the other copy.
  ma->value = 42;
  a->SetPosition({5.0f, 5.0f, 0.0f});
  a->Child(0)->GetComponent<Marker>()->value = 7;
  EXPECT_EQ(mb->value, 3);
  EXPECT_EQ(mt->value, 3);
  EXPECT_EQ(b->Position(), (Vec3{}));
  EXPECT_EQ(block->Position(), (Vec3{}));
  EXPECT_EQ(b->Child(0)->GetComponent<Marker>()->value, 9);
  EXPECT_EQ(block->Child(0)->GetComponent<Marker>()->value, 9);

  // A second copy made from the template after the first was changed is still pristine.
  EXPECT_EQ(catalogue->GetItem("Block")->GetComponent<Marker>()->value, 3);
}

TEST_F(ContentAssistantTest, PlainRequestKeepsTemplatePositionAndRotationAndLeavesZObj) {
  SceneObject* copy = catalogue->GetItem("Jelly");
  EXPECT_EQ(copy->Position(), (Vec3{1.0f, 2.0f, 0.5f}));
  EXPECT_FLOAT_EQ(copy->Rotation(), 30.0f);
  // The handle follows placed copies; a plain request must leave it empty.
  EXPECT_FALSE(catalogue->zObj) << "only positioned requests are kept";
}

TEST_F(ContentAssistantTest, PositionedRequestsPlaceTheCopyAndKeepItInZObj) {
  SceneObject* moved = catalogue->GetItem("Jelly", Vec3{-2.0f, 3.0f, 0.0f});
  EXPECT_EQ(moved->Position(), (Vec3{-2.0f, 3.0f, 0.0f}));
  // Without an angle the template's 30 degrees stay; the request below passes 90 and replaces the
  // rotation as well.
  EXPECT_FLOAT_EQ(moved->Rotation(), 30.0f) << "the positioned request keeps the template's rotation";
  EXPECT_EQ(catalogue->zObj.Get(), moved);

  SceneObject* turned = catalogue->GetItem("Wall", Vec3{0.35f, -0.7f, 0.0f}, 90.0f);
  EXPECT_EQ(turned->Position(), (Vec3{0.35f, -0.7f, 0.0f}));
  EXPECT_FLOAT_EQ(turned->Rotation(), 90.0f);
  // The handle moves on to the latest placed copy, so it cannot be used to reach earlier ones.
  EXPECT_EQ(catalogue->zObj.Get(), turned);
  EXPECT_EQ(jelly->Position(), (Vec3{1.0f, 2.0f, 0.5f}));
}

TEST_F(ContentAssistantTest, TypedRequestsReturnTheComponentOfTheCopyOrNone) {
  Marker* m = catalogue->GetItem<Marker>("Wall");
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m, wall->GetComponent<Marker>());
  EXPECT_EQ(m->created, 1);

  Marker* placed = catalogue->GetItem<Marker>("Block", Vec3{1.0f, 1.0f, 0.0f});
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Object().Position(), (Vec3{1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(catalogue->zObj.Get(), &placed->Object());

  const size_t before = rt.scene.LiveObjectCount();
  // The jelly template has no marker, so the result is none, yet a copy now stands in the scene
  // and the caller has no pointer to it.
  EXPECT_EQ(catalogue->GetItem<Marker>("Jelly"), nullptr);
  EXPECT_EQ(rt.scene.LiveObjectCount(), before + 1) << "the copy is still made";
}

TEST_F(ContentAssistantTest, CopyOfAnInactiveTemplateIsInactiveAndNotCreatedYet) {
  SceneObject* copy = catalogue->GetItem("Hidden");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Marker>()->created, 0);
  // Activation makes up for the creation step that the inactive copy had skipped.
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Marker>()->created, 1);
}

TEST_F(ContentAssistantTest, UnknownOrMiscasedKeyThrowsNamingTheKeyAndCreatesNothing) {
  // Names must match exactly: wrong case, a trailing space and the empty string all count as
  // unknown.
  for (const std::string key : {"block", "Missing", "", "Block "}) {
    SCOPED_TRACE(key);
    const size_t before = rt.scene.LiveObjectCount();
    try {
      // The placed form is used so that the handle can be checked too: the error must come before
      // a copy is made or stored.
      catalogue->GetItem(key, Vec3{1.0f, 0.0f, 0.0f});
      // Reached only if the request did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error for an unregistered name";
    } catch (const ContentKeyError& e) {
      EXPECT_EQ(e.Key(), key);
      EXPECT_NE(std::string(e.what()).find("\"" + key + "\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(rt.scene.LiveObjectCount(), before);
    EXPECT_FALSE(catalogue->zObj);
  }
  // The typed form fails in the same way, and the error can also be caught as std::out_of_range.
  EXPECT_THROW(catalogue->GetItem<Marker>("wall"), std::out_of_range);
}

TEST_F(ContentAssistantTest, MissingKeyEndsTheCallingStepAndIsLoggedAsAnError) {
  LogCapture capture(rt.log);
  auto* requester = rt.scene.CreateObject("Requester")->AddComponent<Requester>();
  requester->key = "NoSuchTemplate";
  // Step must not let the error escape: it ends this one update, is logged, and the component runs
  // again in the next frame. Two steps therefore give two attempts and two log entries.
  rt.Step();
  rt.Step();
  EXPECT_EQ(requester->attempts, 2) << "the component keeps running on later frames";
  EXPECT_EQ(requester->made, 0);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchTemplate"));
}

TEST_F(ContentAssistantTest, TemplateDestroyedAfterRegistrationReadsAsUnknown) {
  rt.scene.Destroy(wall);
  // The template is gone only after a step; the catalogue's handle then reads as none and is
  // treated like a name it does not know.
  rt.Step();
  EXPECT_THROW(catalogue->GetItem("Wall"), ContentKeyError);
}

// One faulty list with the keys that should survive it. The expected keys are compared in the
// order in which the catalogue's map gives them.
struct BrokenList {
  const char* label;
  std::vector<std::string> names; // "" stands for an entry without a template
  std::vector<std::string> registered;
  const char* logged;
};

class ContentRegistrationErrors : public ::testing::TestWithParam<BrokenList> {};

// Registration goes through the list in order and ends at the first fault. For A, B, A, C the
// third entry is a duplicate, so A and B stay and C is not registered although nothing is wrong
// with it.
TEST_P(ContentRegistrationErrors, StopAtTheFaultyEntryKeepingTheOnesBefore) {
  const BrokenList& c = GetParam();
  Runtime rt;
  LogCapture capture(rt.log);
  std::vector<ContentAssistantItem> items;
  std::vector<SceneObject*> templates;
  for (const std::string& name : c.names) {
    // The scene accepts two templates of the same name; it is the catalogue that objects to the
    // second.
    SceneObject* t = name.empty() ? nullptr : rt.scene.CreateTemplate(name);
    templates.push_back(t);
    items.push_back({t});
  }
  // A faulty list does not keep the component from being added, so main is set and the entries
  // before the fault can be used.
  auto* catalogue = rt.scene.CreateObject("Content")->AddComponent<ContentAssistant>(items);

  EXPECT_EQ(ContentAssistant::main.Get(), catalogue);
  std::vector<std::string> keys;
  for (const auto& [key, value] : catalogue->content)
    keys.push_back(key);
  EXPECT_EQ(keys, c.registered);
  // Exactly one error, since nothing after the faulty entry is looked at.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged));
  // The first of two same-named templates is the one that stays registered.
  if (!c.names.empty() && !c.names[0].empty()) {
    // Comparing pointers shows which of the two is kept, which the key alone could not tell.
    EXPECT_EQ(catalogue->content.at(c.names[0]).Get(), templates[0]);
  }
  // What was registered can still be copied.
  for (const std::string& key : c.registered)
    EXPECT_NE(catalogue->GetItem(key), nullptr);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, ContentRegistrationErrors,
    ::testing::Values(
        BrokenList{"Duplicate", {"A", "B", "A", "C"}, {"A", "B"}, "\"A\" is already registered"},
        BrokenList{"MissingTemplate", {"A", "", "C"}, {"A"}, "entry 1 has no template"},
        BrokenList{"MissingFirst", {"", "A"}, {}, "entry 0 has no template"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ContentAssistantLifetime, MainReadsAsNoneOnceTheCatalogueIsDestroyed) {
  Runtime rt;
  SceneObject* object = rt.scene.CreateObject("Content");
  object->AddComponent<ContentAssistant>();
  EXPECT_TRUE(ContentAssistant::main);
  rt.scene.Destroy(object);
  // The handle empties by itself once the object is really gone, so a new runtime does not inherit
  // a stale catalogue.
  rt.Step();
  EXPECT_FALSE(ContentAssistant::main);
}

} // namespace
