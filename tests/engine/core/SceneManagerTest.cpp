/*
 * Drives scene loads and unloads through whole frames: a test queues requests, calls world.Step,
 * then checks objects, scene count and events. A request changes nothing when it is made and is
 * carried out at the end of the step, so what is checked before and after each Step matters. The
 * fixture writes two scene files, Level with objects A and B and Other with object C, and records
 * the static scene events in an EventLog. g_events separately holds the Awake and Start calls of
 * the TestMarker components. The scene count includes the scene the world starts with, so one
 * additive load gives 2.
 */
#include <gtest/gtest.h>

#include "CoreDataSupport.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

namespace scenetest {

// Asks for the scene named in m_next, additively, when it wakes.
class ChainLoader : public Behaviour {
public:
    // Filled from the "fields" of the scene file before Awake reads it; empty ends the chain.
    std::string m_next;
    void Awake() override {
        // Additive, so the scenes earlier in the chain stay loaded while the next one is asked
        // for.
        if (!m_next.empty()) SceneManager::LoadSceneAsync(m_next, LoadSceneMode::Additive);
    }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        // The key has to match the one used in the "fields" objects of the scene files below.
        v.Field("m_next", m_next);
    }
};

}  // namespace scenetest

using scenetest::ChainLoader;

namespace {

// Both objects carry a TestMarker, so waking and starting them leaves entries such as "A.Awake" in
// g_events, A before B as in the file.
const char* kLevel = R"({"objects": [
  {"name": "A", "components": [{"type": "coretest::TestMarker"}]},
  {"name": "B", "components": [{"type": "coretest::TestMarker"}]}
]})";

// Asks for a load in its Update and looks for the loaded objects later in the same frame.
class Requester : public Behaviour {
public:
    std::string scene;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::shared_ptr<AsyncOperation> op;
    bool sawLoadedInLateUpdate = false;
    void Update() override {
        // Holding op after the load is done is what makes this a single request; without the check
        // each frame would load the scene again.
        if (!scene.empty() && !op) op = SceneManager::LoadSceneAsync(scene, mode);
    }
    // Sticks once set, so a test must read it after the first Step: in the next frame A exists and
    // LateUpdate sets it.
    void LateUpdate() override { sawLoadedInLateUpdate = sawLoadedInLateUpdate || GameObject::Find("A"); }
};

// Turns both events into text lines in one list, so a comparison also checks their order, for
// example an unload before the load that replaces it.
struct EventLog {
    std::vector<std::string> lines;
    void Loaded(Scene* s, LoadSceneMode m) {
        lines.push_back("loaded " + s->name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    }
    void Unloaded(Scene* s) { lines.push_back("unloaded " + s->name()); }
};

class SceneManagerTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        WriteAsset("Scenes/Level.scene.json", kLevel);
        WriteAsset("Scenes/Other.scene.json", R"({"objects": [{"name": "C"}]})");
        SceneManager::sceneLoaded.Add(&events, &EventLog::Loaded);
        SceneManager::sceneUnloaded.Add(&events, &EventLog::Unloaded);
    }
    // The scene events are static and hold a pointer to this fixture's events member, so both
    // handlers must come off before the fixture dies; otherwise a later test would call into a
    // dead object.
    void TearDown() override {
        SceneManager::sceneLoaded.Remove(&events, &EventLog::Loaded);
        SceneManager::sceneUnloaded.Remove(&events, &EventLog::Unloaded);
        DataFolderTest::TearDown();
    }
    EventLog events;
};

}  // namespace

// Lets scene files create the component by the type name "scenetest::ChainLoader".
ENGINE_REGISTER_COMPONENT(scenetest::ChainLoader)

TEST_F(SceneManagerTest, AdditiveLoadHappensAtTheEndOfTheFrameThatAskedForIt) {
    World world;
    Scene* main = world.activeScene();
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    requester->scene = "Level";
    world.Step(0.016f);
    ASSERT_TRUE(requester->op);
    EXPECT_FALSE(requester->sawLoadedInLateUpdate) << "not before the end of the frame";
    EXPECT_TRUE(requester->op->isDone());
    EXPECT_EQ(requester->op->progress(), 1.0f);
    ASSERT_NE(GameObject::Find("A"), nullptr) << "before the next frame";
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake", "B.Awake"}));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"loaded Level additive"}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // The additive load raises the count to 2, but the starting scene stays the active one.
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(requester->op->scene(), level);
    EXPECT_EQ(GameObject::Find("A")->scene(), level);
    g_events.clear();
    world.Step(0.016f);
    // Awake came with the load; Start waits for the following frame. g_events was cleared in
    // between so that only the second frame shows.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "B.Start"}));
}

TEST_F(SceneManagerTest, LoadsRequestedWhileLoadsAreCarriedOutExistBeforeTheNextFrame) {
    // Chain1 wakes and asks for Chain2, whose object asks for Level; a sceneLoaded listener asks
    // for Other. All of it is there when the frame that asked for Chain1 ends.
    WriteAsset(
        "Scenes/Chain1.scene.json",
        R"({"objects": [{"name": "C1", "components": [{"type": "scenetest::ChainLoader", "fields": {"m_next": "Chain2"}}]}]})");
    WriteAsset(
        "Scenes/Chain2.scene.json",
        R"({"objects": [{"name": "C2", "components": [{"type": "scenetest::ChainLoader", "fields": {"m_next": "Level"}}]}]})");
    World world;
    bool askedForOther = false;
    // The lambda refers to locals of this test, so the same delegate is removed again right after
    // the Step.
    auto listener = Delegate<Scene*, LoadSceneMode>::FromFunctor(&askedForOther, [&](Scene* s, LoadSceneMode) {
        // Level is the last link of the chain, so this request arrives from inside an event, when
        // no other load is waiting behind it.
        if (s->name() == "Level" && !askedForOther) {
            askedForOther = true;
            SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
        }
    });
    SceneManager::sceneLoaded.Add(listener);
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    requester->scene = "Chain1";
    world.Step(0.016f);
    SceneManager::sceneLoaded.Remove(listener);
    EXPECT_NE(GameObject::Find("C1"), nullptr);
    EXPECT_NE(GameObject::Find("C2"), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    // The starting scene plus Chain1, Chain2, Level and Other.
    EXPECT_EQ(SceneManager::sceneCount(), 5);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"loaded Chain1 additive", "loaded Chain2 additive",
                                                      "loaded Level additive", "loaded Other additive"}));
    g_events.clear();
    world.Step(0.016f);
    // C1, C2 and C carry no TestMarker, so only Level's objects show up here.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "B.Start"})) << "all of them start in the next frame";
}

TEST_F(SceneManagerTest, ASceneThatLoadsItselfForeverStillLetsTheFrameEnd) {
    WriteAsset(
        "Scenes/Loop.scene.json",
        R"({"objects": [{"name": "L", "components": [{"type": "scenetest::ChainLoader", "fields": {"m_next": "Loop"}}]}]})");
    World world;
    SceneManager::LoadScene("Loop", LoadSceneMode::Additive);
    // Must be open before the Step, because an error logged with no capture fails the test. The
    // single error marks the frame in which the endless chain was cut short.
    LogCapture log;
    world.Step(0.016f);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    int afterOne = SceneManager::sceneCount();
    // More than the starting scene and one copy: the chain did go on within the frame. The exact
    // limit is left open.
    EXPECT_GT(afterOne, 2);
    world.Step(0.016f);
    EXPECT_GT(SceneManager::sceneCount(), afterOne) << "the rest waits for the next frame";
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    World world;
    GameObject::Create("Old");
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper->AddComponent<TestMarker>());
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    // Ten steps of 0.1 s. This is the baseline that shows the clock restarting after the load
    // below.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);

    // With no mode given the load is a single one, as the "loaded Level single" line confirms.
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_NE(GameObject::Find("Old"), nullptr) << "nothing happens before the end of the frame";
    world.Step(0.1f);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    // Keeper has survived its scene, yet whatever holds it now is not counted as a scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"unloaded Main", "loaded Level single"}));
    world.Step(0.1f);
    // The load at the end of the previous step reset the clock, so one step reads 0.1 and not 1.2.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-4f);

    // Reloading the active scene gives fresh objects.
    GameObject* before = GameObject::Find("A");
    // The id is copied now because the reload destroys this object, after which the pointer must
    // not be used.
    int64_t id = before->GetInstanceID();
    ASSERT_TRUE(SceneManager::LoadScene(SceneManager::GetActiveScene()->name()));
    world.Step(0.1f);
    ASSERT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("A")->GetInstanceID(), id);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnloadRemovesTheScenesObjectsAtTheEndOfTheFrame) {
    World world;
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    world.Step(0.016f);
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    auto op = SceneManager::UnloadSceneAsync("Level");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("A"), nullptr);
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_FALSE(level->isLoaded()) << "the scene object stays valid to ask";
    // Lookup by name finds loaded scenes only, even though the pointer taken earlier can still be
    // asked.
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(events.lines.back(), "unloaded Level");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneManagerTest, UnloadedScenesAreFreedOnceNothingHoldsThem) {
    World world;
    // Only this load's operation is kept. LoadScene returns no operation to hold, and that
    // difference decides which of the two scenes is freed first.
    auto loadA = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    world.Step(0.016f);
    Scene* level = SceneManager::GetSceneByName("Level");
    Scene* other = SceneManager::GetSceneByName("Other");
    // The returned operations are dropped at once, so they keep neither scene alive.
    SceneManager::UnloadSceneAsync(level);
    SceneManager::UnloadSceneAsync(other);
    world.Step(0.016f);
    EXPECT_FALSE(level->isLoaded());
    EXPECT_FALSE(other->isLoaded()) << "still valid to ask in the frame after the unload";
    world.Step(0.016f);
    // The pointer may be stale by now, so the test does not dereference it and only asks the world
    // whether it still has that scene.
    EXPECT_EQ(world.ShareScene(other), nullptr) << "then freed: level switches do not grow the world";
    ASSERT_NE(world.ShareScene(level), nullptr) << "kept while the operation that loaded it is held";
    EXPECT_EQ(loadA->scene(), level);
    EXPECT_FALSE(loadA->scene()->isLoaded());
    loadA.reset();
    world.Step(0.016f);
    EXPECT_EQ(world.ShareScene(level), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAndHeldBackLoads) {
    World world;
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    // This path would lead to an existing file, but a scene is asked for by name, so it is
    // refused.
    EXPECT_EQ(SceneManager::LoadSceneAsync("../Scenes/Level"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nope"), nullptr);
    // Three requests failed, but only two errors are expected. The CanLoadScene questions come
    // after this count.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(SceneManager::CanLoadScene("Level"));
    EXPECT_FALSE(SceneManager::CanLoadScene("Nope"));

    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Set before the first Step, since that step would otherwise carry the load out. Two steps
    // follow to show that the load is held and not merely a frame late.
    op->allowSceneActivation = false;
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    op->allowSceneActivation = true;
    bool called = false;
    // Added while the operation is still pending, so the call has to come from the step that
    // completes it.
    op->OnCompleted(Delegate<AsyncOperation*>::FromFunctor(&called, [&](AsyncOperation*) { called = true; }));
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(called);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(SceneManagerTest, ASceneWithNoObjectsLoads) {
    // The shipped "Empty" demo holds the debug menu, which the engine alone does not know.
    WriteAsset("Scenes/Blank.scene.json", R"({"objects": []})");
    World world;
    ASSERT_TRUE(SceneManager::LoadScene("Blank"));
    LogCapture log;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Blank");
    // An empty object list is a valid scene: it becomes active with no roots and logs no error.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}
