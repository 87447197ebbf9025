#include <cmath>
#include <vector>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/GameScreen.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/StartScreen.h"
#include "game/street/Bin.h"
#include "game/street/Car.h"
#include "game/street/DestroyableComponent.h"
#include "game/street/PedestrianBot.h"

using namespace engine;
using Move = GarbageTruckMovement::States;

namespace {

struct ButtonLog {
    std::vector<std::pair<char, int>> events;
    void Down(GameScreenButtonType t) { events.push_back({'D', static_cast<int>(t)}); }
    void Up(GameScreenButtonType t) { events.push_back({'U', static_cast<int>(t)}); }
};

// The world pose of every object, to compare a restart with the start.
struct Pose {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    bool active;
};

std::vector<Pose> Snapshot(const World& w) {
    std::vector<Pose> out;
    for (auto& o : w.objects()) {
        if (o->IsDestroying() || o->scene() != w.activeScene()) continue;
        // Screens come and go with the flow; the actors are what a restart puts back.
        if (o->transform()->GetPath().rfind("Canvas", 0) == 0) continue;
        out.push_back(
            {o->transform()->GetPath(), o->transform()->position(), o->transform()->rotation(), o->activeSelf()});
    }
    return out;
}

}  // namespace

TEST_F(StreetFixture, TruckAcceleratesBrakesAndReverses) {
    StartGame();
    ASSERT_TRUE(truck->stateMachine().IsState(Move::IDLE));
    float x0 = truck->transform()->position().x;
    Press(GameScreenButtonType::Forward);
    Step(2);  // RUN entered; the first frame adopts the direction from a standstill
    Step(30);
    float accel = 4.0f;  // the scene's m_accelerationSpeed
    EXPECT_NEAR(truck->movementSpeed(), accel * 30 * kDt, 0.15f);
    EXPECT_LT(truck->transform()->position().x, x0) << "forward is -X";
    EXPECT_EQ(truck->movementDirection(), Vector3(-1, 0, 0));
    StepUntil([&] { return truck->movementSpeed() >= truck->maxMovementSpeed(); }, 5.0f);
    Step(30);
    EXPECT_FLOAT_EQ(truck->movementSpeed(), truck->maxMovementSpeed()) << "never above the top speed";

    // Backward while driving forward: brake to 0 first, then accelerate towards +X.
    Press(GameScreenButtonType::Backward);
    Step(2);
    EXPECT_LT(truck->movementSpeed(), truck->maxMovementSpeed());
    EXPECT_EQ(truck->movementDirection(), Vector3(-1, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return truck->movementDirection() == Vector3(1, 0, 0); }, 3.0f));
    Step(30);
    EXPECT_GT(truck->movementSpeed(), 0.0f);
    float xBack = truck->transform()->position().x;
    Step(10);
    EXPECT_GT(truck->transform()->position().x, xBack);

    Release(GameScreenButtonType::Backward);
    Step(2);
    EXPECT_TRUE(truck->stateMachine().IsState(Move::STOP));
    ASSERT_TRUE(StepUntil([&] { return truck->stateMachine().IsState(Move::IDLE); }, 3.0f));
    EXPECT_EQ(truck->movementSpeed(), 0.0f);
    float xStill = truck->transform()->position().x;
    Step(20);
    EXPECT_FLOAT_EQ(truck->transform()->position().x, xStill);

    // Arm buttons leave the movement alone.
    Press(GameScreenButtonType::Fake_Arm);
    Press(GameScreenButtonType::Arm);
    Step(2);
    EXPECT_TRUE(truck->stateMachine().IsState(Move::IDLE));
}

TEST_F(StreetFixture, FinishShowsLevelCompleteAndTheGameScreenReleasesTheButtons) {
    StartGame();
    ButtonLog log;
    GameplayEvents::ButtonUpEvent.Add(&log, &ButtonLog::Up);
    int completions = 0;
    auto onComplete = Delegate<>::FromFunctor(&completions, [&] { ++completions; });
    GameplayEvents::LevelComplete.Add(onComplete);

    // Teleport the truck just before the finish and drive in.
    GameObject* finish = Find("Finish");
    ASSERT_NE(finish, nullptr);
    truck->transform()->SetPosition(finish->transform()->position() + Vector3(6, -1.5f, 0));
    Step();
    Press(GameScreenButtonType::Forward);
    ASSERT_TRUE(StepUntil([&] { return completions > 0; }, 10.0f));
    EXPECT_TRUE(truck->stateMachine().IsState(Move::WIN));
    Step();
    EXPECT_NE(dynamic_cast<LevelCompleteScreen*>(CurrentScreen()), nullptr);
    // The game screen went at the end of the frame and released the truck and the arm.
    EXPECT_EQ(log.events, (std::vector<std::pair<char, int>>{{'U', 0}, {'U', 2}}));
    EXPECT_TRUE(truck->stateMachine().IsState(Move::STOP) || truck->stateMachine().IsState(Move::IDLE));
    StepUntil([&] { return truck->stateMachine().IsState(Move::IDLE); }, 3.0f);
    EXPECT_EQ(completions, 1);
    GameplayEvents::ButtonUpEvent.Remove(&log, &ButtonLog::Up);
    GameplayEvents::LevelComplete.Remove(onComplete);
}

class RestartTest : public StreetFixture {
protected:
    void OnLoaded() override { start = Snapshot(world); }
    std::vector<Pose> start;
};

// What the restart does not put back by design: the cameras follow the live view, the wheels keep
// their spin and walking animation moves the pedestrians' limbs.
bool Excluded(const std::string& path) {
    for (const char* p : {"Main Camera", "IntroCamera", "TruckCamera", "GarbageTruck/Wheel"})
        if (path.rfind(p, 0) == 0) return true;
    // The claw opens over a quarter second after the restart; checked once it has.
    if (path.find("ClawPivot/Finger") != std::string::npos) return true;
    return path.rfind("Pedestrian", 0) == 0 && path.find('/') != std::string::npos;
}

TEST_F(RestartTest, RestartReturnsEveryActorToItsStart) {
    ASSERT_FALSE(start.empty());
    // Play: drive, lift a bin and throw its trash, knock a prop and a pedestrian over, let cars drive.
    StartGame();
    Bin* bin = FindComponent<Bin>("Bin01");
    DriveTo(bin->transform());
    Press(GameScreenButtonType::Arm);
    ASSERT_TRUE(ArmReaches(GarbageTruckArm::States::UP));
    ASSERT_TRUE(StepUntil([&] { return !bin->trashInside(); }, 3.0f)) << "the lift throws the trash";
    auto* prop = FindComponent<DestroyableComponent>("Prop1");
    ASSERT_NE(prop, nullptr);
    prop->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::None);
    prop->GetComponent<Rigidbody>()->AddForce(Vector3(0, 4000, 0));
    auto* walker = FindComponent<PedestrianBot>("Pedestrian1");
    ASSERT_NE(walker, nullptr);
    walker->stateMachine().SetState(HookableComponent::States::FINISH);
    Step(40);
    Transform* head = walker->transform()->Find("Model/Rig/Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    Vector3 headCollapsed = walker->transform()->InverseTransformPoint(head->position());

    GameplayEvents::SendRestartGameEvent();
    Step();  // the restart is carried out by each actor's next update
    EXPECT_TRUE(arm->stateMachine().IsState(GarbageTruckArm::States::START));
    EXPECT_TRUE(truck->stateMachine().IsState(Move::START));
    EXPECT_TRUE(bin->rigidbody() && !bin->rigidbody()->isKinematic());

    std::vector<Pose> again = Snapshot(world);
    ASSERT_EQ(again.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        const Pose& a = start[i];
        const Pose& b = again[i];
        ASSERT_EQ(a.name, b.name);
        if (Excluded(a.name)) continue;
        EXPECT_LT(Vector3::Distance(a.position, b.position), 1e-4f) << a.name;
        EXPECT_LT(Quaternion::Angle(a.rotation, b.rotation), 0.01f) << a.name;
        EXPECT_EQ(a.active, b.active) << a.name;
    }
    Step(45);  // the trash settles for half a second and freezes in its bin again
    EXPECT_TRUE(bin->IsState(HookableComponent::States::HOOKABLE));
    EXPECT_TRUE(bin->trashInside());
    EXPECT_TRUE(walker->ragdollBodies().front()->isKinematic()) << "ragdoll off again";
    // The claw opened again as part of the arm's start.
    std::vector<Pose> settled = Snapshot(world);
    for (size_t i = 0; i < start.size(); ++i) {
        if (start[i].name.find("ClawPivot/Finger") != std::string::npos) {
            EXPECT_LT(Quaternion::Angle(start[i].rotation, settled[i].rotation), 0.5f) << start[i].name;
        }
    }
    Vector3 headNow = walker->transform()->InverseTransformPoint(head->position());
    EXPECT_GT(Vector3::Distance(headCollapsed, headNow), 0.3f) << "the collapsed body stood up again";
    for (Car* c : world.FindObjectsOfType<Car>()) EXPECT_TRUE(c->stateMachine().IsState(Car::States::FORWARD));
}

TEST_F(StreetFixture, CameraSwitchesAtTheTransitionAndBackOnRestart) {
    auto* brain = world.FindObjectOfType<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    Step();
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name(), "IntroCamera");
    StartGame();
    Press(GameScreenButtonType::Forward);
    ASSERT_TRUE(StepUntil([&] { return brain->ActiveVirtualCamera()->gameObject()->name() == "TruckCamera"; }, 5.0f));
    EXPECT_TRUE(brain->IsBlending());
    // Passing the trigger again (reversing through it) keeps the truck view.
    Release(GameScreenButtonType::Forward);
    Press(GameScreenButtonType::Backward);
    Step(240);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name(), "TruckCamera");
    GameplayEvents::SendRestartGameEvent();
    Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name(), "IntroCamera");
}

TEST_F(StreetFixture, TruckEdgeCases) {
    StartGame();
    using S = GarbageTruckMovement::States;
    // Releasing while idle passes through STOP and is back in IDLE one update later.
    Release(GameScreenButtonType::Forward);
    Step();
    EXPECT_TRUE(truck->stateMachine().IsState(S::STOP));
    Step();
    EXPECT_TRUE(truck->stateMachine().IsState(S::IDLE));

    // Backward from a standstill at the very start spends one frame adopting +X.
    Press(GameScreenButtonType::Backward);
    Step();
    EXPECT_TRUE(truck->stateMachine().IsState(S::RUN));
    EXPECT_EQ(truck->movementSpeed(), 0.0f);
    EXPECT_EQ(truck->movementDirection(), Vector3(1, 0, 0));
    Step();
    EXPECT_GT(truck->movementSpeed(), 0.0f);

    // A second press while running only changes the held direction.
    Press(GameScreenButtonType::Backward);
    Step();
    EXPECT_TRUE(truck->stateMachine().IsState(S::RUN));

    // Huge frame times never push the speed out of its range.
    for (float dt : {0.5f, 3.0f, 10.0f}) {
        world.Step(dt);
        EXPECT_LE(truck->movementSpeed(), truck->maxMovementSpeed());
        EXPECT_GE(truck->movementSpeed(), 0.0f);
    }
    Release(GameScreenButtonType::Backward);
    for (float dt : {0.5f, 3.0f}) {
        world.Step(dt);
        EXPECT_GE(truck->movementSpeed(), 0.0f);
    }
}

TEST_F(StreetFixture, SecondFinishContactInWinIsIgnoredButEndsTheLevelAgainAfterwards) {
    StartGame();
    int completions = 0;
    auto onComplete = Delegate<>::FromFunctor(&completions, [&] { ++completions; });
    GameplayEvents::LevelComplete.Add(onComplete);
    Collider* finish = Find("Finish")->GetComponent<Collider>();
    truck->OnTriggerEnter(finish);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(truck->stateMachine().IsState(GarbageTruckMovement::States::WIN));
    truck->OnTriggerEnter(finish);  // in WIN: ignored
    Step();
    EXPECT_EQ(completions, 1);
    // The game screen's destruction sent the truck to STOP: a finish contact there ends the level again.
    ASSERT_FALSE(truck->stateMachine().IsState(GarbageTruckMovement::States::WIN));
    truck->OnTriggerEnter(finish);
    Step();
    EXPECT_EQ(completions, 2);
    GameplayEvents::LevelComplete.Remove(onComplete);
}

// A bin restarted while it falls stands at its start at rest: it neither keeps its speed nor drifts.
TEST_F(StreetFixture, RestartPutsAFallingBinAtRest) {
    auto* bin = FindComponent<Bin>("Bin05");
    ASSERT_NE(bin, nullptr);
    Step(40);
    Vector3 start = bin->initPosition();
    bin->transform()->SetPosition(start + Vector3(0.5f, 2.0f, -0.5f));
    bin->rigidbody()->SetVelocity(Vector3(1.5f, -4.0f, -2.0f));
    bin->rigidbody()->SetAngularVelocity(Vector3(3, 0, 2));
    Step(5);
    ASSERT_GT(bin->rigidbody()->velocity().magnitude(), 1.0f) << "falling";
    GameplayEvents::SendRestartGameEvent();
    Step(2);
    EXPECT_LT(bin->rigidbody()->velocity().magnitude(), 0.05f);
    EXPECT_LT(bin->rigidbody()->angularVelocity().magnitude(), 0.05f);
    Step(120);
    EXPECT_LT(Vector3::Distance(bin->transform()->position(), start), 2e-4f) << "no drift";
    EXPECT_LT(Quaternion::Angle(bin->transform()->rotation(), bin->initRotation()), 0.05f);
}
