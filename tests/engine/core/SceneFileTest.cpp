/*
 * Tests reading scene files and writing them back. Text goes through SceneLoader into a Scene, and
 * SceneSerializer turns the scene into text that must load to the same objects. Errors come in two
 * grades: text that fails to parse is refused as a whole and leaves the scene empty, while a fault
 * in one object or field is logged with its path and the rest still loads. Objects, fields and
 * references have to be in place before the first Awake, and a random damage test pushes broken
 * text through load, save, reload and a frame.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CoreDataSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace coretest;

namespace {

// Ids may be numbers or strings and cover both objects and components: 1 is the Truck, 2 and 4 are
// probes, 3 is Claw. The first probe refers to things defined later in the text, so references
// cannot be bound while reading straight through. m_offset has no y and the second m_entries item
// has no weight; these come out as 0 and 1.
const char* kStreet = R"({
  "objects": [
    {
      "id": 1, "name": "Truck", "tag": "Player", "layer": 3,
      "transform": {"localPosition": [1, 2, 3], "localRotation": {"euler": [0, 90, 0]}, "localScale": [2, 2, 2]},
      "components": [
        {"id": 2, "type": "coretest::TestProbe", "fields": {
          "enabled": false, "m_flag": true, "m_count": -7, "m_money": 9000000000, "m_mask": 4000000000,
          "m_speed": 0.1, "m_precise": 0.1, "m_label": "M\u00fcll", "m_mode": 2,
          "m_size": [1, 2], "m_offset": {"x": 1, "z": 3}, "m_plane": [1, 2, 3, 4], "m_turn": [0, 0.6, 0, 0.8],
          "m_color": "#FF000080", "m_area": {"x": 1, "y": 2, "width": 3, "height": 4},
          "m_target": {"ref": "arm"}, "m_peer": {"ref": 4}, "m_anchor": {"ref": 3, "type": "Transform"},
          "m_numbers": [1, 2, 3], "m_bits": [true, false], "m_targets": [{"ref": 1}, null, {"ref": "arm"}],
          "m_entries": [{"label": "a", "weight": 0.5, "object": {"ref": 1}}, {"label": "b"}],
          "m_onHit": {"calls": [{"target": {"ref": 4}, "method": "Hit", "argument": 5}]}
        }}
      ],
      "children": [
        {"id": "arm", "name": "Arm", "active": false, "children": [
          {"id": 3, "name": "Claw", "components": [
            {"id": 4, "type": "coretest::TestProbe", "fields": {"m_speed": 42, "m_peer": {"ref": 1}}}
          ]}
        ]}
      ]
    },
    {"id": 5, "name": "Street", "components": [
      {"type": "coretest::TestMarker", "fields": {"m_link": {"ref": 1, "path": "Arm/Claw"}}}
    ]}
  ]
})";

// Runs on the loaded scene and again on its saved and reloaded copy, so each value here also has
// to survive the writer. References are compared with objects found in the same scene, which
// catches one bound to the other scene's copy.
void ExpectStreet(Scene* scene) {
    ASSERT_EQ(scene->rootCount(), 2);
    GameObject* truck = scene->GetRootGameObjects()[0];
    GameObject* street = scene->GetRootGameObjects()[1];
    EXPECT_EQ(truck->name(), "Truck");
    EXPECT_EQ(truck->tag(), "Player");
    EXPECT_EQ(truck->layer(), 3);
    EXPECT_EQ(truck->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(truck->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(truck->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* arm = truck->transform()->Find("Arm")->gameObject();
    GameObject* claw = truck->transform()->Find("Arm/Claw")->gameObject();
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_FALSE(claw->activeInHierarchy());

    auto* p = truck->GetComponent<TestProbe>();
    auto* clawProbe = claw->GetComponent<TestProbe>();
    ASSERT_TRUE(p && clawProbe);
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(p->m_flag);
    EXPECT_EQ(p->m_count, -7);
    // Above the 32-bit range, so the value must not pass through an int; m_mask at 4000000000
    // likewise exceeds the signed limit of 2147483647.
    EXPECT_EQ(p->m_money, 9000000000);
    EXPECT_EQ(p->m_mask, 4000000000u);
    EXPECT_EQ(p->m_speed, 0.1f);
    // m_precise keeps the full double: 0.1 squeezed through a float would come back as about
    // 0.1000000015 and fail.
    EXPECT_EQ(p->m_precise, 0.1);
    EXPECT_EQ(p->m_label, "Müll");
    EXPECT_EQ(p->m_mode, TestMode::Jump);
    EXPECT_EQ(p->m_size, Vector2(1, 2));
    EXPECT_EQ(p->m_offset, Vector3(1, 0, 3));
    EXPECT_EQ(p->m_plane.w, 4.0f);
    EXPECT_FLOAT_EQ(p->m_turn.y, 0.6f);
    EXPECT_EQ(p->m_color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(p->m_area, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(p->m_target.get(), arm);
    // Id 4 names the probe component itself, while the Claw's probe below names object 1 and gets
    // its probe.
    EXPECT_EQ(p->m_peer.get(), clawProbe);
    EXPECT_EQ(p->m_anchor.get(), claw->transform());
    EXPECT_EQ(p->m_numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->m_bits, (std::vector<bool>{true, false}));
    ASSERT_EQ(p->m_targets.size(), 3u);
    EXPECT_EQ(p->m_targets[0].get(), truck);
    // A null entry keeps its slot, so the entries after it hold their index.
    EXPECT_EQ(p->m_targets[1].get(), nullptr);
    EXPECT_EQ(p->m_targets[2].get(), arm);
    ASSERT_EQ(p->m_entries.size(), 2u);
    EXPECT_EQ(p->m_entries[0].label, "a");
    EXPECT_EQ(p->m_entries[0].weight, 0.5f);
    EXPECT_EQ(p->m_entries[0].object.get(), truck);
    EXPECT_EQ(p->m_entries[1].weight, 1.0f);
    // An object reference to a component field means that object's component.
    EXPECT_EQ(clawProbe->m_peer.get(), p);
    EXPECT_EQ(clawProbe->m_speed, 42.0f);
    EXPECT_EQ(street->GetComponent<TestMarker>()->m_link.get(), claw);

    // Reset so that the count covers just the one call below; the event reaches its target by
    // method name with the stored argument 5, though the Claw is inactive.
    clawProbe->hits = 0;
    p->m_onHit.Invoke();
    EXPECT_EQ(clawProbe->hits, 1);
    EXPECT_EQ(clawProbe->lastHit, 5);
}

}  // namespace

TEST(SceneFileTest, LoadSaveLoadGivesTheSameObjectsAndFields) {
    World world;
    LogCapture log;
    Scene* first = world.CreateScene("First");
    ASSERT_TRUE(SceneLoader::LoadText(kStreet, "Street.scene.json", first));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ExpectStreet(first);

    std::string saved = SceneSerializer::ToText(first);
    Scene* second = world.CreateScene("Second");
    ASSERT_TRUE(SceneLoader::LoadText(saved, "saved", second));
    EXPECT_EQ(log.Count(LogType::Error), 0) << saved;
    ExpectStreet(second);
    // Saving what was loaded from a save changes nothing.
    EXPECT_EQ(SceneSerializer::ToText(second), saved);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST(SceneFileTest, EveryObjectAndReferenceExistsBeforeTheFirstAwake) {
    World world;
    g_events.clear();
    ASSERT_TRUE(SceneLoader::LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "coretest::TestProbe", "fields": {"m_peer": {"ref": "b"}}}]},
        {"name": "Parent", "children": [
          {"name": "B", "components": [{"id": "b", "type": "coretest::TestProbe", "fields": {"m_speed": 42}}]}]},
        {"name": "Asleep", "active": false, "components": [{"type": "coretest::TestMarker"}]}
    ]})",
                                      "order", world.activeScene()));
    // A wakes first, yet already sees B by name with its speed of 42 set. B has no peer, and the
    // inactive object gives no event.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake peer=B speed 42", "B.Awake peer=none"}));
}

struct BrokenCase {
    const char* what;
    const char* text;
    const char* path;  // where the one error points
};

TEST(SceneFileTest, BrokenFilesLoadTheRestAndLogOneErrorWithFileAndPath) {
    // Every case also holds a good object "Good" whose marker has m_value 3.
    const char* good =
        R"({"name": "Good", "components": [{"type": "coretest::TestMarker", "fields": {"m_value": 3}}]})";
    // The bad object goes first, so its errors start with /objects/0, and Good has to load after
    // it.
    auto scene = [&](const std::string& bad) { return std::string(R"({"objects": [)") + bad + ", " + good + "]}"; };
    const BrokenCase cases[] = {
        {"unknown component", R"({"name": "A", "components": [{"type": "NoSuchThing", "fields": {"x": 1}}]})",
         "/objects/0/components/0/type"},
        {"unknown field",
         R"({"name": "A", "components": [{"type": "coretest::TestMarker", "fields": {"m_valeu": 4}}]})",
         "/objects/0/components/0/fields/m_valeu"},
        {"dangling reference",
         R"({"name": "A", "components": [{"type": "coretest::TestMarker", "fields": {"m_link": {"ref": 99}}}]})",
         "/objects/0/components/0/fields/m_link"},
        {"missing child in a reference",
         R"({"id": 1, "name": "A", "components": [{"type": "coretest::TestMarker", "fields": {"m_link": {"ref": 1, "path": "Nope"}}}]})",
         "/objects/0/components/0/fields/m_link"},
        {"wrong value type",
         R"({"name": "A", "components": [{"type": "coretest::TestMarker", "fields": {"m_value": "three"}}]})",
         "/objects/0/components/0/fields/m_value"},
        {"reference of the wrong type",
         R"({"id": 1, "name": "A", "components": [{"type": "coretest::TestProbe", "fields": {"m_peer": {"ref": 1, "type": "Transform"}}}]})",
         "/objects/0/components/0/fields/m_peer"},
        {"unknown object key", R"({"name": "A", "colour": "red"})", "/objects/0/colour"},
        {"duplicate id", R"({"id": 7, "name": "A", "children": [{"id": 7, "name": "A2"}]})",
         "/objects/0/children/0/id"},
        {"missing prefab", R"({"prefab": "Prefabs/Nothing"})", "/objects/0/prefab"},
    };
    for (const BrokenCase& c : cases) {
        World world;
        LogCapture log;
        // Loading returns true here, because the JSON itself is well formed; faults inside it are
        // reported through the log.
        ASSERT_TRUE(SceneLoader::LoadText(scene(c.text), "Broken.scene.json", world.activeScene())) << c.what;
        // One fault gives one error: the field x of an unknown component, for example, is not
        // reported as well.
        ASSERT_EQ(log.Count(LogType::Error), 1) << c.what;
        const std::string& line = log.lines().back().message;
        // The colon closes the path, so an error at a deeper path does not match.
        EXPECT_NE(line.find(std::string("Broken.scene.json: ") + c.path + ":"), std::string::npos)
            << c.what << ": " << line;
        GameObject* g = GameObject::Find("Good");
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_EQ(g->GetComponent<TestMarker>()->m_value, 3) << c.what;
    }
}

TEST(SceneFileTest, TextThatIsNotJsonLoadsNothingAndSaysWhere) {
    World world;
    LogCapture log;
    EXPECT_FALSE(SceneLoader::LoadText(R"({"objects": [ {"name": "A",, } ]})", "Bad.scene.json", world.activeScene()));
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines()[0].message.find("Bad.scene.json"), std::string::npos);
    EXPECT_NE(log.lines()[0].message.find("line 1"), std::string::npos) << log.lines()[0].message;
    EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

// Damaged files (bytes changed, cut or added anywhere) load what they can, save, load again and run.
TEST(SceneFileTest, DamagedFilesNeverCrash) {
    Debug::SetEchoLevel(LogType::Error, false);  // hundreds of expected errors
    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    const std::string base = kStreet;
    // JSON punctuation, digits and key words, so that damaged text has a fair chance to parse and
    // carry its faults on into the loader.
    const char alphabet[] = "{}[]\",:0123456789-.e truenullfalse\"ref\"\"path\"\"type\"";
    for (int i = 0; i < 300; ++i) {
        std::string t = base;
        // One to four edits. Erasing takes off at most 8 characters each time, 32 in all, so the
        // text never becomes empty and rng() % t.size() stays valid.
        for (int e = 1 + static_cast<int>(rng() % 4); e > 0; --e) {
            size_t pos = rng() % t.size();
            char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 3) {
                case 0:
                    t[pos] = c;
                    break;
                case 1:
                    t.erase(pos, 1 + rng() % 8);
                    break;
                default:
                    t.insert(pos, 1, c);
            }
        }
        World world;
        LogCapture log;
        // The result is ignored, since either outcome is fine; a refused text leaves an empty
        // scene, which still has to save and load.
        SceneLoader::LoadText(t, "damaged", world.activeScene());
        Scene* again = world.CreateScene("Again");
        SceneLoader::LoadText(SceneSerializer::ToText(world.activeScene()), "saved", again);
        world.Step(0.016f);
        // Damage may have altered the stored calls, so they are run too, to reach targets or
        // methods that no longer fit.
        for (GameObject* g : world.activeScene()->GetRootGameObjects())
            if (auto* p = g->GetComponent<TestProbe>()) p->m_onHit.Invoke();
    }
    // The echo setting is static and outlasts this test, so it is set again for the tests that
    // follow.
    Debug::SetEchoLevel(LogType::Warning);
}

namespace {

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    // Each object adds two levels of JSON nesting, its own braces and its children array, on top
    // of two for the outer object and list.
    std::string t = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) t += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) t += "]}";
    return t + "]}";
}

}  // namespace

// A number past a double and nesting past JsonLimits::kMaxDepth are load errors naming the file,
// never an abort or a stack overflow; nesting within the limit still loads.
TEST(SceneFileTest, NumberOverflowAndDeepNestingAreLoadErrors) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"a field past a double",
         R"({"objects": [{"components": [{"type": "coretest::TestProbe", "fields": {"m_speed": 1e309}}]}]})",
         "number overflow"},
        {"a layer past a double", R"({"objects": [{"layer": -1e400}]})", "number overflow"},
        {"200,000 nested children", NestedChildren(200000), "nested deeper than 256 levels"},
        {"a deep list followed by more members",
         R"({"objects": [{"components": [{"type": "coretest::TestProbe", "fields": {"m_numbers": )" +
             std::string(100000, '[') + std::string(100000, ']') + R"(, "m_count": 3}}]}]})",
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        World world;
        LogCapture log;
        // Unlike a bad field, these refuse the whole file: one error at path /, and no roots at
        // all.
        EXPECT_FALSE(SceneLoader::LoadText(c.text, "Hostile.scene.json", world.activeScene())) << c.what;
        ASSERT_EQ(log.Count(LogType::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains("Hostile.scene.json: /:")) << c.what;
        EXPECT_TRUE(log.Contains(c.expected)) << c.what << ": " << log.lines()[0].message;
        EXPECT_EQ(world.activeScene()->rootCount(), 0) << c.what;
    }

    World world;
    LogCapture log;
    // 120 objects make 2 + 2 * 120 = 242 levels, under the limit of 256; 128 would make 258 and
    // fail.
    ASSERT_TRUE(SceneLoader::LoadText(NestedChildren(120), "Deep.scene.json", world.activeScene()));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    int depth = 0;
    for (Transform* t = world.activeScene()->GetRootGameObjects()[0]->transform(); t->childCount() > 0;
         t = t->GetChild(0))
        ++depth;
    // Counts steps from parent to child, one fewer than the 120 objects.
    EXPECT_EQ(depth, 119);
}
