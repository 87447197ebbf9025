/*
 * Tests scenes that hold instances of prefab files. A prefab is written to the test's data folder,
 * a scene text names it with overrides, and the loader builds a copy with those differences
 * applied; the serializer then has to write the differences back rather than the whole copy.
 * ExpectStreet checks the loaded scene and its saved and reloaded twin alike, so both directions
 * must agree. The later tests cover nesting, a prefab that contains itself, and prefab files that
 * cannot be read.
 */
#include <gtest/gtest.h>

#include "CoreDataSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneSerializer.h"

using namespace engine;
using namespace coretest;

namespace {

// The id "lid" is local to the prefab: each instance must bind m_link to its own Lid, not to the
// one in the template.
const char* kBin = R"({"root": {
  "name": "Bin",
  "components": [{"type": "coretest::TestMarker", "fields": {"m_value": 1, "m_link": {"ref": "lid"}}}],
  "children": [
    {"id": "lid", "name": "Lid", "components": [{"type": "coretest::TestMarker", "fields": {"m_value": 2}}]},
    {"name": "Body", "children": [
      {"name": "Handle", "components": [{"type": "coretest::TestProbe", "fields": {"m_speed": 3}}]}]}
  ]
}})";

// Overrides find their target by a path below the instance root and, for fields, the component
// type; an entry such as m_value 20 has to reach Lid and leave the root's marker alone. References
// run both ways: the Handle points forward to object 3, and the Player points into instance 1 by
// id plus path.
const char* kStreet = R"json({"objects": [
  {"id": 1, "prefab": "Prefabs/Bin", "overrides": {
    "name": "Bin (1)",
    "transform": {"localPosition": [5, 0, 0]},
    "components": [
      {"path": "Lid", "type": "coretest::TestMarker", "fields": {"m_value": 20}},
      {"path": "Body/Handle", "type": "coretest::TestProbe", "fields": {"m_peer": {"ref": 3, "type": "coretest::TestProbe"}}}
    ],
    "objects": [{"path": "Body", "active": false}]
  }},
  {"id": 2, "prefab": "Prefabs/Bin", "overrides": {"active": false}},
  {"id": 3, "name": "Player", "components": [{"type": "coretest::TestProbe", "fields": {
    "m_target": {"ref": 1, "path": "Lid"},
    "m_peer": {"ref": 1, "path": "Body/Handle", "type": "coretest::TestProbe"}}}]}
]})json";

class PrefabTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        WriteAsset("Resources/Prefabs/Bin.prefab.json", kBin);
    }
};

void ExpectStreet(Scene* scene) {
    // The root count is asserted first because the lines below index the list; a failure leaves
    // this helper, while the calling test runs on.
    ASSERT_EQ(scene->rootCount(), 3);
    GameObject* bin = scene->GetRootGameObjects()[0];
    GameObject* other = scene->GetRootGameObjects()[1];
    GameObject* player = scene->GetRootGameObjects()[2];
    EXPECT_EQ(bin->name(), "Bin (1)");
    EXPECT_EQ(bin->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_TRUE(bin->activeInHierarchy());
    GameObject* lid = bin->transform()->Find("Lid")->gameObject();
    GameObject* handle = bin->transform()->Find("Body/Handle")->gameObject();
    EXPECT_EQ(lid->GetComponent<TestMarker>()->m_value, 20);
    EXPECT_EQ(bin->GetComponent<TestMarker>()->m_value, 1);
    EXPECT_EQ(bin->GetComponent<TestMarker>()->m_link.get(), lid) << "the prefab's own reference follows the copy";
    EXPECT_FALSE(bin->transform()->Find("Body")->gameObject()->activeSelf());
    EXPECT_EQ(handle->GetComponent<TestProbe>()->m_speed, 3.0f);
    EXPECT_EQ(handle->GetComponent<TestProbe>()->m_peer.get(), player->GetComponent<TestProbe>());

    EXPECT_EQ(other->name(), "Bin");
    EXPECT_FALSE(other->activeSelf());
    // Still the prefab's 2: the first instance's override to 20 must not leak into its sibling.
    EXPECT_EQ(other->transform()->Find("Lid")->gameObject()->GetComponent<TestMarker>()->m_value, 2);

    auto* p = player->GetComponent<TestProbe>();
    EXPECT_EQ(p->m_target.get(), lid);
    EXPECT_EQ(p->m_peer.get(), handle->GetComponent<TestProbe>());
}

}  // namespace

TEST_F(PrefabTest, InstancesApplyTheirOverridesAndLeaveThePrefabAlone) {
    World world;
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadText(kStreet, "Street.scene.json", world.activeScene()));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ExpectStreet(world.activeScene());
    // Loaded after the scene, so an override written into the shared template instead of the copy
    // would show up here as 20 or as "Bin (1)".
    GameObject* bin = Resources::Load("Prefabs/Bin");
    EXPECT_EQ(bin->transform()->Find("Lid")->gameObject()->GetComponent<TestMarker>()->m_value, 2);
    EXPECT_EQ(bin->name(), "Bin");
}

TEST_F(PrefabTest, SavingKeepsTheInstancesAndOnlyTheirDifferences) {
    World world;
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadText(kStreet, "Street.scene.json", world.activeScene()));
    // A change made at run time is a difference too.
    world.activeScene()
        ->GetRootGameObjects()[1]
        ->transform()
        ->Find("Body/Handle")
        ->gameObject()
        ->GetComponent<TestProbe>()
        ->m_label = "changed";
    std::string saved = SceneSerializer::ToText(world.activeScene());
    EXPECT_NE(saved.find("\"prefab\": \"Prefabs/Bin\""), std::string::npos) << saved;
    // The Handle's speed of 3 comes from the prefab, so repeating it would freeze the value in the
    // scene and hide later prefab changes.
    EXPECT_EQ(saved.find("\"m_speed\": 3"), std::string::npos) << "unchanged prefab fields are not repeated\n" << saved;
    EXPECT_NE(saved.find("\"m_label\": \"changed\""), std::string::npos) << saved;

    Scene* again = world.CreateScene("Again");
    ASSERT_TRUE(SceneLoader::LoadText(saved, "saved", again));
    EXPECT_EQ(log.Count(LogType::Error), 0) << saved;
    ExpectStreet(again);
    EXPECT_EQ(again->GetRootGameObjects()[1]
                  ->transform()
                  ->Find("Body/Handle")
                  ->gameObject()
                  ->GetComponent<TestProbe>()
                  ->m_label,
              "changed");
    // Saving the reloaded scene must give the same text, so a scene does not drift through
    // repeated saves.
    EXPECT_EQ(SceneSerializer::ToText(again), saved);

    // An instance whose shape no longer matches its prefab is written out in full.
    GameObject* extra = GameObject::Create("Extra", again);
    // The added child has no counterpart in the prefab. The Player's reference to Lid must still
    // resolve once the instance is spelled out as plain objects.
    extra->transform()->SetParent(again->GetRootGameObjects()[0]->transform(), false);
    std::string expanded = SceneSerializer::ToText(again);
    Scene* third = world.CreateScene("Third");
    ASSERT_TRUE(SceneLoader::LoadText(expanded, "expanded", third));
    EXPECT_EQ(log.Count(LogType::Error), 0) << expanded;
    EXPECT_NE(third->GetRootGameObjects()[0]->transform()->Find("Extra"), nullptr);
    EXPECT_EQ(third->GetRootGameObjects()[2]->GetComponent<TestProbe>()->m_target.get(),
              third->GetRootGameObjects()[0]->transform()->Find("Lid")->gameObject());
}

TEST_F(PrefabTest, PrefabsNestAndAPrefabInsideItselfIsAnError) {
    WriteAsset(
        "Resources/Prefabs/Truck.prefab.json",
        R"({"root": {"name": "Truck", "children": [{"prefab": "Prefabs/Bin", "overrides": {"name": "Carried"}}]}})");
    WriteAsset("Resources/Prefabs/Loop.prefab.json",
               R"({"root": {"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]}})");
    World world;
    GameObject* truck = Resources::Load("Prefabs/Truck");
    ASSERT_NE(truck, nullptr);
    Transform* carried = truck->transform()->Find("Carried/Lid");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->gameObject()->GetComponent<TestMarker>()->m_value, 2);

    // Started after the Truck load, so the one error counted below belongs to Loop.
    LogCapture log;
    GameObject* loop = Resources::Load("Prefabs/Loop");
    ASSERT_NE(loop, nullptr);
    // The template itself survives and just the child that would recurse is dropped.
    EXPECT_EQ(loop->transform()->childCount(), 0);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("/root/children/0/prefab: the prefab 'Prefabs/Loop' contains an instance of itself"));
}

// A prefab with a number past a double or nesting past the limit is not loaded, with one error
// naming its file; a scene holding an instance of it loads without that instance.
TEST_F(PrefabTest, HostilePrefabsAreLoadErrorsAndTheSceneGoesOnWithoutThem) {
    WriteAsset("Resources/Prefabs/Huge.prefab.json", R"({"root": {"name": "Huge", "layer": 1e309}})");
    // The brackets balance, so depth is what makes this text fail; 1e309 above is beyond the
    // largest double, about 1.8e308.
    WriteAsset("Resources/Prefabs/Deep.prefab.json",
               R"({"root": {"name": "Deep", "components": [{"type": "coretest::TestProbe", "fields": {"m_numbers": )" +
                   std::string(100000, '[') + std::string(100000, ']') + R"(, "m_count": 3}}]}})");
    for (const char* name : {"Huge", "Deep"}) {
        World world;
        LogCapture log;
        ASSERT_TRUE(SceneLoader::LoadText(
            std::string(R"({"objects": [{"prefab": "Prefabs/)") + name + R"("}, {"name": "After"}]})",
            "Street.scene.json", world.activeScene()));
        ASSERT_GE(log.Count(LogType::Error), 1) << name;
        // The path "/" stands for the whole document: the file failed as a unit, not at one field.
        EXPECT_TRUE(log.Contains(std::string(name) + ".prefab.json: /:")) << name << ": " << log.lines()[0].message;
        std::vector<GameObject*> roots = world.activeScene()->GetRootGameObjects();
        ASSERT_FALSE(roots.empty());
        EXPECT_EQ(roots.back()->name(), "After") << name;
    }
}
