/*
 * Pins how forces, torques and velocity writes turn into motion, with expected values worked out
 * by hand from mass, step length and inertia. Tests on the ForceTest fixture run without gravity,
 * so a body's motion comes from the test's own calls; the freeze cases use a separate fixture that
 * leaves gravity alone. Several tests read velocities straight after a call, others only after
 * stepping the World.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class ForceTest : public ::testing::Test {
protected:
    // The World member is constructed with the fixture, so it already exists when gravity is set
    // here.
    void SetUp() override { Physics::SetGravity(Vector3::zero()); }
    World world;
};

struct ForceCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // m/s after one 0.02 s step of a 10 N (or 10 unit) push on 2 kg
};

// Takes WithParamInterface rather than TestWithParam because ForceTest already brings in
// ::testing::Test, and a second copy of that base would make the class ambiguous.
class ForceModeTest : public ForceTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityChangeAfterOneStep) {
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic, false, 2.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->AddForce({10, 0, 0}, GetParam().mode);
    world.Step(0.02f);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedVelocity, 1e-5f);
    // Nothing carries over into the next step.
    world.Step(0.02f);
    // A Force push that stayed queued would read 0.2 here instead of 0.1.
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedVelocity, 1e-5f);
}

// The expected speeds are 0.1, 0.2, 5 and 10 m/s. The 2 kg mass keeps them apart: at 1 kg, Force
// would equal Acceleration and Impulse would equal VelocityChange.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f * 0.02f / 2.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForceTest, RelativeForceAndTorqueUseTheBodyAxes) {
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    // Turns the box's forward axis away from world Z, so an input wrongly taken in world axes
    // would give (0, 0, 1) and fail both comparisons.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* rb = go->GetComponent<Rigidbody>();
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    rb->AddRelativeTorque({0, 0, 1}, ForceMode::VelocityChange);
    Vector3 forward = go->transform()->forward();
    // No step has run, so this also requires a velocity change to be readable at once.
    EXPECT_NEAR(Vector3::Distance(rb->velocity(), forward), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(rb->angularVelocity(), forward), 0.0f, 1e-5f);
}

TEST_F(ForceTest, ForceAtAnOffsetAlsoSpins) {
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    // The impulse comes first, the point second. The point lies 1 m from the centre, so 1 N s on 1
    // kg gives 1 m/s as well as a spin.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    // r x J = (1,0,0) x (0,0,1) = (0,-1,0); a unit cube of 1 kg has I = 1/6.
    EXPECT_NEAR(rb->angularVelocity().y, -6.0f, 1e-4f);
}

// Frozen axes ignore gravity, impulses, torques and velocity writes; the others move freely.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector3 linearFree;   // 1 per axis that may move
    Vector3 angularFree;  // 1 per axis that may turn
};

// Does not derive from ForceTest, whose SetUp would remove the gravity that a frozen y axis has to
// withstand.
class FreezeTest : public ::testing::Test, public ::testing::WithParamInterface<FreezeCase> {
protected:
    World world;
};

TEST_P(FreezeTest, FrozenAxesStayPut) {
    const FreezeCase& c = GetParam();
    GameObject* go = MakeBox("Box", {0, 5, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetConstraints(c.constraints);
    rb->SetVelocity({1, 1, 1});
    // Adds 2 m/s at the default 1 kg to the 1 m/s just written, so a free x or z axis covers about
    // 1.5 m in half a second.
    rb->AddForce({2, 2, 2}, ForceMode::Impulse);
    rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    StepFor(world, 0.5f);
    Vector3 moved = go->transform()->position() - Vector3(0, 5, 0);
    Vector3 spin = rb->angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        // Frozen axes are compared exactly, since even a tiny drift means the solver still moves
        // them. Free axes need only pass 0.1 m, because on y gravity eats into the upward push.
        if (c.linearFree[axis] == 0.0f)
            EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
        else
            EXPECT_GT(std::fabs(moved[axis]), 0.1f) << "axis " << axis;
        // The cube has the same inertia about each axis, so free axes should keep the 1 rad/s they
        // were given; the 0.05 leaves room for slight damping.
        if (c.angularFree[axis] == 0.0f)
            EXPECT_EQ(spin[axis], 0.0f) << "axis " << axis;
        else
            EXPECT_NEAR(spin[axis], 1.0f, 0.05f) << "axis " << axis;
    }
}

// The two vectors are the complement of the flags and must be kept in step by hand: freezing
// position X and Z leaves {0, 1, 0} free, and freezing rotation Y leaves {1, 0, 1}.
INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, {1, 1, 1}, {1, 1, 1}},
                      FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
                      FreezeCase{"PositionXZRotationY",
                                 RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                     RigidbodyConstraints::FreezeRotationY,
                                 {0, 1, 0},
                                 {1, 0, 1}},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForceTest, FreezingStopsMotionAlreadyUnderway) {
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetVelocity({3, 0, 0});
    world.Step(0.02f);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX);
    // Read after the freeze and compared exactly; at 3 m/s the box would otherwise slide another
    // 0.6 m in the ten steps that follow.
    float x = go->transform()->position().x;
    StepFor(world, 0.2f);
    EXPECT_EQ(go->transform()->position().x, x);
}

TEST_F(ForceTest, KinematicBodiesIgnoreForces) {
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    rb->SetVelocity({5, 0, 0});
    StepFor(world, 0.1f);
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
}

}  // namespace

namespace {

// One NaN from a game computation would spread through the solver: it is refused and logged.
TEST_F(ForceTest, NonFiniteInputIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameObject* go = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
    GameObject* wall = MakeBox("Wall", {3, 0, 0}, {1, 1, 1});
    auto* rb = go->GetComponent<Rigidbody>();
    LogCapture log;
    rb->SetVelocity({nan, 0, 0});
    rb->AddForce({0, inf, 0}, ForceMode::Impulse);
    rb->MovePosition({nan, nan, nan});
    rb->AddTorque({0, 0, nan}, ForceMode::VelocityChange);
    Physics::SetGravity({0, nan, 0});
    wall->transform()->SetPosition({nan, 0, 0});
    StepFor(world, 0.1f);
    // One error for each of the six bad inputs. The wall's position may not be logged again in
    // later steps, or the count would exceed six over the five steps run.
    EXPECT_EQ(log.Count(LogType::Error), 6);
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    RaycastHit hit;
    // Asks the physics world rather than the wall's transform, which was handed the NaN. A wall
    // still centred at x = 3 shows its near face at 3.5.
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::left(), hit));
    EXPECT_EQ(hit.collider->gameObject(), wall) << "the wall stayed where it was";
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
}

}  // namespace
