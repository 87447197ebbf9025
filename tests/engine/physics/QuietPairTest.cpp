// Trigger pairs whose objects stand still keep their contacts from step to step instead of having
// them computed again, and sweeps of fast bodies leave out what they cannot reach. Whatever starts
// a pair moving again must bring its events at the step it would anyway.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Where the box stands beside the trigger (whose face is at x = 1): 2 cm clear of it, close enough
// for Bullet to keep the pair and look at it every step.
constexpr float kBeside = 1.27f;

// A 0.5 m box asleep on the ground, inside a 2 m trigger or just beside it; then something happens.
struct QuietCase {
    const char* name;
    bool inside;  // the box starts asleep inside the trigger
    Body triggerBody;
    // Done once the box sleeps; returns the step after which the trigger's last event must be `expected`
    // (null: no event at all by then).
    std::function<int(GameObject* trigger, GameObject* box)> act;
    const char* expected;
};

class QuietTriggerTest : public ::testing::TestWithParam<QuietCase> {
protected:
    World world;
};

TEST_P(QuietTriggerTest, EventsArriveWhenThePairMovesAgain) {
    const QuietCase& c = GetParam();
    MakeGround();
    GameObject* trigger = MakeBox("Trigger", {0, 1, 0}, {2, 2, 2}, c.triggerBody, true);
    GameObject* box = MakeBox("Box", {c.inside ? 0.0f : kBeside, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    auto* log = trigger->AddComponent<ContactLog>();
    // A trigger on a body also touches the ground it stands on: only the box's events count here.
    auto boxEvents = [log] {
        std::vector<std::string> out;
        for (const std::string& e : log->events)
            if (e.find("Box") != std::string::npos) out.push_back(e);
        return out;
    };
    StepFor(world, 3.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    std::vector<std::string> before = boxEvents();
    ASSERT_EQ(before, c.inside ? std::vector<std::string>{"TriggerEnter Box"} : std::vector<std::string>{});
    // Many quiet steps change nothing.
    StepFor(world, 1.0f);
    ASSERT_EQ(boxEvents(), before);

    int steps = c.act(trigger, box);
    for (int i = 1; i <= steps; ++i) {
        world.Step(0.02f);
        if (i < steps) {
            EXPECT_EQ(boxEvents(), before) << "no event before step " << steps << ", got one at step " << i;
        }
    }
    if (c.expected) before.push_back(c.expected);
    EXPECT_EQ(boxEvents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietTriggerTest,
    ::testing::Values(QuietCase{"StaticTriggerMovedAway", true, Body::None,
                                [](GameObject* trigger, GameObject*) {
                                    trigger->transform()->SetPosition({5, 1, 0});
                                    return 1;
                                },
                                "TriggerExit Box"},
                      // Just off the box: Bullet keeps the pair, so only the kept pose tells that it moved.
                      QuietCase{"StaticTriggerNudgedOff", true, Body::None,
                                [](GameObject* trigger, GameObject*) {
                                    trigger->transform()->SetPosition({kBeside, 1, 0});
                                    return 1;
                                },
                                "TriggerExit Box"},
                      QuietCase{"StaticTriggerMovedOver", false, Body::None,
                                [](GameObject* trigger, GameObject*) {
                                    trigger->transform()->SetPosition({kBeside, 1, 0});
                                    return 1;
                                },
                                "TriggerEnter Box"},
                      QuietCase{"KinematicTriggerJumpsAway", true, Body::Kinematic,
                                [](GameObject* trigger, GameObject*) {
                                    trigger->transform()->SetPosition({5, 1, 0});
                                    return 1;
                                },
                                "TriggerExit Box"},
                      QuietCase{"LayerPairIgnored", true, Body::None,
                                [](GameObject* trigger, GameObject* box) {
                                    trigger->SetLayer(LayerMask::NameToLayer("Claw"));
                                    box->SetLayer(LayerMask::NameToLayer("Bin"));
                                    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Bin"),
                                                                  LayerMask::NameToLayer("Claw"), true);
                                    return 1;
                                },
                                "TriggerExit Box"},
                      // Its contacts are cleared and found again at once: the pair goes on without an event.
                      QuietCase{"BoxMovedToAnotherLayer", true, Body::None,
                                [](GameObject*, GameObject* box) {
                                    box->SetLayer(LayerMask::NameToLayer("Bin"));
                                    return 25;
                                },
                                nullptr},
                      QuietCase{"BoxTeleportedOut", true, Body::None,
                                [](GameObject*, GameObject* box) {
                                    box->transform()->SetPosition({5, 0.25f, 0});
                                    return 1;
                                },
                                "TriggerExit Box"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sleeping box woken and pushed out of the trigger, or into it from beside it: the event comes as
// its near edge crosses the trigger's face.
TEST(QuietTriggerPushTest, PushedBoxCrossesTheFaceAtTheEvent) {
    for (bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "pushed out" : "pushed in");
        World world;
        MakeGround();
        GameObject* trigger = MakeBox("Trigger", {0, 1, 0}, {2, 2, 2}, Body::None, true);
        GameObject* box = MakeBox("Box", {inside ? 0.0f : kBeside, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
        auto* log = trigger->AddComponent<ContactLog>();
        StepFor(world, 4.0f);
        ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
        size_t events = log->events.size();
        box->GetComponent<Rigidbody>()->SetVelocity({inside ? 4.0f : -2.0f, 0, 0});
        float atEvent = 0;
        for (int i = 0; i < 100 && log->events.size() == events; ++i) {
            world.Step(0.02f);
            atEvent = box->transform()->position().x;
        }
        ASSERT_EQ(log->events.size(), events + 1);
        EXPECT_EQ(log->events.back(), inside ? "TriggerExit Box" : "TriggerEnter Box");
        // The near edge (0.25 from the centre) passes the face at x = 1 within a step's travel.
        EXPECT_NEAR(atEvent - 0.25f, 1.0f, 0.1f);
    }
}

// A body put to sleep inside a trigger stays inside it: no exit, and an exit once it is taken out.
TEST(QuietTriggerSleepTest, PutToSleepInsideKeepsTheTriggerEntered) {
    World world;
    Physics::SetGravity(Vector3::zero());
    GameObject* trigger = MakeBox("Trigger", {0, 0, 0}, {2, 2, 2}, Body::None, true);
    GameObject* ball = MakeSphere("Ball", {-0.5f, 0, 0}, 0.25f, Body::Dynamic);
    auto* log = trigger->AddComponent<ContactLog>();
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({0.5f, 0, 0});
    StepFor(world, 0.2f);
    ASSERT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Ball"}));
    rb->Sleep();
    StepFor(world, 1.0f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Ball"}));
    Vector3 p = ball->transform()->position();
    rb->WakeUp();
    rb->SetVelocity({5, 0, 0});
    StepFor(world, 0.5f);
    EXPECT_GT(ball->transform()->position().x, p.x + 1.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
}

// A fast small box fired at a thin wall stops at it instead of passing through, whether the wall
// stands square to the world or turned.
struct WallCase {
    const char* name;
    float turnDegrees;  // the wall's turn about the vertical
};

class SweepTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(SweepTest, FastBoxStopsAtAThinWall) {
    World world;
    Physics::SetGravity(Vector3::zero());
    GameObject* wall = MakeBox("Wall", {5, 0, 0}, {0.05f, 4, 4});
    wall->transform()->SetEulerAngles({0, GetParam().turnDegrees, 0});
    GameObject* box = MakeBox("Bullet", {0, -0.1f, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic);
    box->GetComponent<Rigidbody>()->SetVelocity({150, 0, 0});
    StepFor(world, 0.1f);
    // In the wall's own axes: the box stays on the near side of it (it may slide along a turned one).
    float x = wall->transform()->InverseTransformPoint(box->transform()->position()).x;
    EXPECT_LT(x, 0.0f) << "went through the wall";
    EXPECT_GT(box->transform()->position().x, 3.5f) << "held up before the wall";
}

INSTANTIATE_TEST_SUITE_P(Walls, SweepTest, ::testing::Values(WallCase{"Square", 0}, WallCase{"Turned", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
