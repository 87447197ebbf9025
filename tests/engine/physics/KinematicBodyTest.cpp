#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace engine;
using namespace physics_test;

namespace {

class KinematicBodyTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(KinematicBodyTest, MovedEveryStepReachesTargetAndPushesDynamicBox) {
    MakeGround();
    GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = pusher->GetComponent<Rigidbody>();
    StepFor(world, 0.5f);  // the box settles

    const Vector3 start{-2, 0.5f, 0};
    const float speed = 1.0f;  // m/s along +X
    for (int step = 1; step <= 150; ++step) {
        Vector3 target = start + Vector3(speed * 0.02f * static_cast<float>(step), 0, 0);
        rb->MovePosition(target);
        world.Step(0.02f);
        ASSERT_EQ(pusher->transform()->position().x, target.x) << "step " << step;
        ASSERT_EQ(rb->position().x, target.x) << "step " << step;
    }
    EXPECT_NEAR(rb->velocity().x, speed, 1e-3f);
    // The box travelled ahead of the pusher at its speed, touching it, still upright on the ground.
    Vector3 p = box->transform()->position();
    EXPECT_GT(p.x, 1.0f + 0.9f);
    EXPECT_LT(p.x, 1.0f + 1.1f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().x, speed, 0.1f);
}

TEST_F(KinematicBodyTest, TransformJumpTeleportsWithoutFlinging) {
    MakeGround();
    GameObject* car = MakeBox("Car", {-10, 0.5f, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic);
    StepFor(world, 0.5f);
    // A jump far beyond a step's travel lands next to the box: no 500 m/s sweep across the street.
    car->transform()->SetPosition({-1.2f, 0.5f, 0});
    world.Step(0.02f);
    EXPECT_NEAR(car->GetComponent<Rigidbody>()->velocity().x, 0.0f, 1e-4f);
    StepFor(world, 0.5f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f);
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 0.1f);
}

// A collider without a body follows its transform; what sleeps on it wakes when it moves away.
TEST_F(KinematicBodyTest, MovingAStaticColliderWakesWhatRestsOnIt) {
    MakeGround();
    GameObject* shelf = MakeBox("Shelf", {0, 2, 0}, {2, 0.2f, 2});
    GameObject* box = MakeBox("Box", {0, 2.6f, 0}, {1, 1, 1}, Body::Dynamic);
    StepFor(world, 4.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    shelf->transform()->SetPosition({10, 2, 0});
    StepFor(world, 1.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << "fell to the ground";

    // The same when the support is a body that jumps away.
    GameObject* crate = MakeBox("Crate", {0, 1.5f, 0}, {1, 1, 1}, Body::Dynamic);
    StepFor(world, 4.0f);
    ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    box->transform()->SetPosition({-10, 0.5f, 0});
    StepFor(world, 1.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(KinematicBodyTest, ParentedBodyFollowsThenFallsThenFollowsAgain) {
    GameObject* claw = GameObject::Create("Claw");
    claw->transform()->SetPosition({0, 5, 0});
    GameObject* bin = MakeBox("Bin", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    bin->transform()->SetParent(claw->transform());
    auto* rb = bin->GetComponent<Rigidbody>();
    const Vector3 clawVelocity{2.5f, 0, 0};
    auto moveClaw = [&] { claw->transform()->Translate(clawVelocity * 0.02f, false); };

    // Kinematic: rides exactly one metre under the moving claw, with the claw's velocity.
    for (int i = 0; i < 25; ++i) {
        moveClaw();
        world.Step(0.02f);
        ASSERT_EQ(bin->transform()->localPosition(), Vector3(0, -1, 0));
        ASSERT_NEAR(rb->position().x, claw->transform()->position().x, 1e-5f);
    }
    EXPECT_NEAR(rb->velocity().x, clawVelocity.x, 1e-3f);

    // Dynamic: falls from where it was let go, without the claw's swing, while the claw keeps moving.
    Vector3 released = bin->transform()->position();
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    for (int i = 0; i < 25; ++i) {
        moveClaw();
        world.Step(0.02f);
    }
    float t = 0.5f;
    EXPECT_NEAR(bin->transform()->position().y, released.y - 0.5f * 9.81f * t * t, 0.05f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(bin->transform()->parent(), claw->transform());

    // Kinematic again: holds its new place under the claw.
    rb->SetIsKinematic(true);
    Vector3 local = bin->transform()->localPosition();
    for (int i = 0; i < 10; ++i) {
        moveClaw();
        world.Step(0.02f);
    }
    EXPECT_EQ(bin->transform()->localPosition(), local);
    EXPECT_NEAR(rb->position().y, bin->transform()->position().y, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, clawVelocity.x, 1e-3f);
}

}  // namespace
