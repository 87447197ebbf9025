/*
 * Checks that scenarios, each made of one or more scenes, are laid end to end in the world and can
 * be unloaded again. A load is only requested by the call; the next World::Step brings the scene
 * in, where its SceneRoot registers with the handler and is moved into place, and the step after
 * that runs the callback. The handler carries a position and a direction from one root to the
 * next, and an anchor from one scenario to the next. The pieces come from the scratch assets
 * fixture, and the last tests cover SceneRoot and SceneHelper without the handler.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "kit/levels/SceneHandler.h"
#include "kit/levels/SceneHelper.h"
#include "kit/levels/SceneRoot.h"

using namespace engine;
using VTGameplay::SceneHandler;
using VTGameplay::SceneRoot;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// Gives null both when the object is absent and when it has no SceneRoot, so a test can tell
// whether a scene has arrived by asking for its root.
SceneRoot* RootNamed(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<SceneRoot>() : nullptr;
}

// StartPoint and EndPoint are offsets from the root, already turned by its rotation, so adding the
// position is enough to reach world space.
Vector3 WorldStart(SceneRoot* r) { return r->transform()->position() + r->StartPoint(); }
Vector3 WorldEnd(SceneRoot* r) { return r->transform()->position() + r->EndPoint(); }

class SceneHandlerTest : public levelstest::ScratchAssets {
protected:
    // Call this after the World exists and before the first LoadScenario, since the offset and the
    // orientation flag decide where the roots are placed.
    SceneHandler* Handler(Vector3 offset, bool orientation = false) {
        SceneHandler* h = SceneHandler::Instance();
        h->SetSceneStartOffset(offset);
        h->SetUseOrientation(orientation);
        return h;
    }
};

}  // namespace

TEST_F(SceneHandlerTest, FirstScenarioStartsAtTheOffsetAndCallsBackAFrameLater) {
    World world;
    SceneHandler* h = Handler({0, 0, 2});
    int called = 0;
    h->LoadScenario("one", "Straight", [&] { ++called; });
    EXPECT_TRUE(h->IsScenarioLoaded("one"));
    world.Step(0.016f);
    SceneRoot* r = RootNamed("Straight");
    ASSERT_NE(r, nullptr) << "the load asked for outside a frame is there after the next one";
    EXPECT_EQ(called, 0) << "not in the frame of the load";
    ExpectNear(WorldStart(r), {0, 0, 2}, "start on the offset, not where it was authored");
    ExpectNear(GameObject::Find("StraightChild")->transform()->position(), {1, 0, 2}, "children move with the root");
    ExpectNear(h->LastScenarioStartlPosition(), {0, 0, 0}, "the scenario's anchor");
    // The start lies at z = 2 and the piece is 10 long, so it ends at 12; the offset of 2 is added
    // for the next root, giving 14. The anchor above stays at 0 because it is recorded without the
    // offset.
    ExpectNear(h->PositionForNextRoot(), {0, 0, 14}, "end plus the offset");
    world.Step(0.016f);
    EXPECT_EQ(called, 1);
    // A third frame shows that the callback runs once and is then dropped.
    world.Step(0.016f);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(h->GetAllRootsForScenario("one").size(), 1u);
    EXPECT_EQ(h->GetAllRootsForScenario("one")[0].get(), r);
    EXPECT_EQ(h->loadedSceneNames().at("one"), (std::vector<std::string>{"Straight"}));
}

TEST_F(SceneHandlerTest, TwoScenesOfOneScenarioJoinEndToStart) {
    struct Case {
        const char* first;
        const char* second;
        bool orientation;
        Vector3 expectSecondForward;
    };
    // The second piece faces (0, 0, 1) without orientation; with it, the first piece's turned end
    // direction: Turn ends facing +x.
    for (const Case& c : {Case{"Straight", "Offset", false, {0, 0, 1}}, Case{"Turn", "Offset", false, {0, 0, 1}},
                          Case{"Turn", "Offset", true, {1, 0, 0}}, Case{"Turn", "Straight", true, {1, 0, 0}}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + (c.orientation ? " oriented" : ""));
        // A new World for each row gives a handler with no position or direction left from the row
        // before.
        World world;
        Vector3 offset{0.5f, 0, 1};
        SceneHandler* h = Handler(offset, c.orientation);
        h->LoadScenario("level", std::vector<std::string>{c.first, c.second});
        world.Step(0.016f);
        SceneRoot* a = RootNamed(c.first);
        SceneRoot* b = RootNamed(c.second);
        ASSERT_TRUE(a && b);
        ExpectNear(WorldStart(a), offset, "first start");
        ExpectNear(WorldStart(b), WorldEnd(a) + offset, "second start = first end + offset");
        ExpectNear(b->transform()->forward(), c.expectSecondForward, "second faces");
        // The end direction is already turned by b's own rotation, so turns add up along a chain
        // of pieces.
        ExpectNear(h->OrientationForNextRoot(), b->EndPointForward().normalized(), "next forward");
        ASSERT_EQ(h->GetAllRootsForScenario("level").size(), 2u);
        EXPECT_EQ(h->GetAllRootsForScenario("level")[0].get(), a);
    }
}

TEST_F(SceneHandlerTest, ScenarioAnchorsContinueResetOrRepeat) {
    struct Case {
        bool reset;
        bool keep;
        Vector3 secondStart;  // Straight ends at offset + (0, 0, 10) = (0, 0, 11)
    };
    // A new scenario starts at its anchor plus the offset. Straight runs from 1 to 11, the next
    // anchor is 11 + 1 = 12, and the second scenario therefore starts at 13, one offset further
    // than a second scene of the same scenario would. Reset puts the anchor at the origin and keep
    // reuses a's anchor, which is also the origin, so these rows cannot tell the two flags apart.
    for (const Case& c : {Case{false, false, {0, 0, 13}}, Case{true, false, {0, 0, 1}}, Case{false, true, {0, 0, 1}},
                          Case{true, true, {0, 0, 1}}}) {
        SCOPED_TRACE(std::string("reset ") + (c.reset ? "on" : "off") + ", keep " + (c.keep ? "on" : "off"));
        World world;
        SceneHandler* h = Handler({0, 0, 1});
        h->LoadScenario("a", "Straight");
        world.Step(0.016f);
        h->LoadScenario("b", "Offset", nullptr, c.reset, c.keep);
        world.Step(0.016f);
        ExpectNear(WorldStart(RootNamed("Offset")), c.secondStart, "second scenario start");
    }
    // Both flags after a moved anchor: the previous scenario's anchor wins over the origin.
    World world;
    SceneHandler* h = Handler({0, 0, 1});
    h->LoadScenario("a", "Straight");
    world.Step(0.016f);
    h->LoadScenario("b", "Turn");  // anchored at (0, 0, 12)
    world.Step(0.016f);
    ExpectNear(h->LastScenarioStartlPosition(), {0, 0, 12}, "b's anchor");
    // The three outcomes now differ: the origin would give a start at z = 1, continuing after Turn
    // would give (5, 0, 20), and b's kept anchor gives 12 + 1 = 13.
    h->LoadScenario("c", "Offset", nullptr, true, true);
    world.Step(0.016f);
    ExpectNear(WorldStart(RootNamed("Offset")), {0, 0, 13}, "c starts at b's anchor plus the offset");
    ExpectNear(h->LastScenarioStartlPosition(), {0, 0, 12}, "kept, not changed");
}

TEST_F(SceneHandlerTest, UnloadingRemovesTheScenariosObjectsAndScenesButKeepsTheAnchor) {
    World world;
    SceneHandler* h = Handler({0, 0, 0});
    h->LoadScenario("a", std::vector<std::string>{"Straight", "Turn"});
    world.Step(0.016f);
    h->LoadScenario("b", "Offset");
    world.Step(0.016f);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, when a
    // plain pointer would dangle.
    Ref<SceneRoot> straight(RootNamed("Straight"));
    ASSERT_TRUE(straight);
    Vector3 anchor = h->PositionForNextRoot();
    int called = 0;
    // Unloading has three steps: the id is forgotten during the call, the objects and scenes are
    // gone after the next frame, and the callback runs in the frame after that.
    h->UnloadScenario("a", [&] { ++called; });
    EXPECT_FALSE(h->IsScenarioLoaded("a")) << "forgotten at once";
    world.Step(0.016f);
    EXPECT_FALSE(straight) << "the root's object is destroyed";
    EXPECT_EQ(GameObject::Find("TurnChild"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Straight"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Turn"), nullptr);
    EXPECT_NE(RootNamed("Offset"), nullptr) << "other scenarios stay";
    EXPECT_EQ(called, 0);
    world.Step(0.016f);
    EXPECT_EQ(called, 1);
    ExpectNear(h->PositionForNextRoot(), anchor, "unloading never moves the anchor");

    // Unknown ids and an empty handler still call back after a frame.
    int unknown = 0;
    // Both requests share one counter, so the 2 below needs a callback from the unknown id as well
    // as from the real unload of b.
    h->UnloadScenario("never", [&] { ++unknown; });
    h->UnloadAll([&] { ++unknown; });
    world.Step(0.016f);
    EXPECT_EQ(RootNamed("Offset"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "only the main scene";
    EXPECT_TRUE(h->loadedSceneNames().empty());
    EXPECT_TRUE(h->loadedSceneRoots().empty());
    world.Step(0.016f);
    EXPECT_EQ(unknown, 2);
    h->UnloadAll([&] { ++unknown; });
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(unknown, 3);
}

// Both copies carry the same scene name, so unloading has to remove one scene for each registered
// root. The count goes from 3, the main scene and two copies, back to 1.
TEST_F(SceneHandlerTest, ASceneHeldTwiceInOneScenarioUnloadsBothCopies) {
    World world;
    SceneHandler* h = Handler({0, 0, 0});
    h->LoadScenario("a", std::vector<std::string>{"Straight", "Straight"});
    world.Step(0.016f);
    ASSERT_EQ(h->GetAllRootsForScenario("a").size(), 2u);
    ExpectNear(WorldStart(h->GetAllRootsForScenario("a")[1].get()), {0, 0, 10}, "the copy follows the first");
    EXPECT_EQ(SceneManager::sceneCount(), 3);
    h->UnloadScenario("a");
    world.Step(0.016f);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

// Unloading works from the registered roots. A scene without a SceneRoot registers nothing, so its
// objects outlive the scenario that loaded them.
TEST_F(SceneHandlerTest, ScenesWithoutARootKeepTheirScenesWhenUnloaded) {
    World world;
    SceneHandler* h = Handler({0, 0, 0});
    h->LoadScenario("loose", "NoRoot");
    world.Step(0.016f);
    h->UnloadScenario("loose");
    world.Step(0.016f);
    EXPECT_FALSE(h->IsScenarioLoaded("loose")) << "the bookkeeping goes";
    EXPECT_NE(GameObject::Find("Loose"), nullptr) << "no root registered, so no scene unload is asked for";
    LogCapture log;
    EXPECT_TRUE(h->GetAllRootsForScenario("loose").empty());
    EXPECT_TRUE(log.Contains("no roots are registered for scenario 'loose'"));
}

// A root registers when its scene arrives, not when it is requested, and it takes the id that is
// current at that moment. Both requests come before the step, so both roots land under the second
// id. Code that needs the roots kept apart has to let a frame pass between the two loads, as the
// anchor test does.
TEST_F(SceneHandlerTest, RootsRegisterUnderTheLatestRequestedScenario) {
    World world;
    SceneHandler* h = Handler({0, 0, 0});
    h->LoadScenario("first", "Straight");
    h->LoadScenario("second", "Turn");
    world.Step(0.016f);
    EXPECT_EQ(h->loadedSceneRoots().count("first"), 0u);
    EXPECT_EQ(h->GetAllRootsForScenario("second").size(), 2u);
    EXPECT_EQ(h->currentLoadingStage(), "second");
}

TEST_F(SceneHandlerTest, ARootWithoutAHandlerStaysWhereItWasAuthored) {
    World world;
    ASSERT_TRUE(VTGameplay::SceneHelper::LoadSceneByName("Straight", LoadSceneMode::Additive));
    world.Step(0.016f);
    SceneRoot* r = RootNamed("Straight");
    ASSERT_NE(r, nullptr);
    ExpectNear(r->transform()->position(), {5, 0, 5}, "authored position");
    // Exist is asked here because going through Instance, as the other tests do to get a handler,
    // would defeat the check.
    EXPECT_FALSE(SceneHandler::Exist()) << "a root never creates the handler";
}

// A yaw of 90 degrees takes +z to +x, so the stored (0, 0, 4) reads back as (4, 0, 0). The editor
// accessors leave the rotation out: they add or subtract only the position, so writing (12, 1, 0)
// with the root at (10, 0, 0) stores (2, 1, 0).
TEST_F(SceneHandlerTest, RootPointsAreTurnedByTheRootAndEditedInWorldSpace) {
    World world;
    GameObject* go = GameObject::Create("Root");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetEulerAngles({0, 90, 0});
    auto* r = go->AddComponent<SceneRoot>();
    r->SetEndPoint({0, 0, 4});
    r->SetStartPoint({0, 0, -1});
    r->SetEndPointForward({0, 0, 1});
    ExpectNear(r->EndPoint(), {4, 0, 0}, "turned by the rotation");
    ExpectNear(r->StartPoint(), {-1, 0, 0}, "turned by the rotation");
    ExpectNear(r->EndPointForward(), {1, 0, 0}, "turned by the rotation");
    ExpectNear(r->EndPointEditor(), {10, 0, 4}, "position plus the stored value, unrotated");
    r->SetEndPointEditor({12, 1, 0});
    ExpectNear(r->EndPointEditor(), {12, 1, 0}, "written world point");
    r->SetStartPointEditor({10, 0, 0});
    ExpectNear(r->StartPoint(), {0, 0, 0}, "world point minus the position");
}

TEST_F(SceneHandlerTest, SceneHelperAnswersByName) {
    World world;
    EXPECT_TRUE(VTGameplay::SceneHelper::IsSceneValid("Turn"));
    EXPECT_FALSE(VTGameplay::SceneHelper::IsSceneValid("Nope"));
    // Only a plain scene name is accepted; a relative path that spells out the folder of an
    // existing piece is refused.
    EXPECT_FALSE(VTGameplay::SceneHelper::IsSceneValid("../assets/Scenes/Turn"));
    EXPECT_FALSE(VTGameplay::SceneHelper::LoadSceneByName("Nope", LoadSceneMode::Additive));
    EXPECT_FALSE(VTGameplay::SceneHelper::UnloadScene("Turn")) << "not loaded";
    ASSERT_TRUE(VTGameplay::SceneHelper::LoadSceneByName("Turn", LoadSceneMode::Additive));
    world.Step(0.016f);
    EXPECT_TRUE(VTGameplay::SceneHelper::UnloadScene("Turn"));
    world.Step(0.016f);
    EXPECT_EQ(GameObject::Find("Turn"), nullptr);
    ASSERT_TRUE(VTGameplay::SceneHelper::LoadSceneByName("Turn", LoadSceneMode::Single));
    world.Step(0.016f);
    // The id is kept instead of the pointer because the reload destroys this object; a different
    // id under the same name proves that the scene was built again.
    int64_t id = GameObject::Find("Turn")->GetInstanceID();
    VTGameplay::SceneHelper::ReloadScene();
    world.Step(0.016f);
    ASSERT_NE(GameObject::Find("Turn"), nullptr);
    EXPECT_NE(GameObject::Find("Turn")->GetInstanceID(), id) << "fresh objects";
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}
