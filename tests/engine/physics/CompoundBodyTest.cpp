/*
 * Checks that colliders on child objects act as parts of the Rigidbody on their parent. Each test
 * builds the same dumbbell, a root with the body and two child boxes, then looks at it through
 * mass, raycasts, trigger events or removal of the body. Queries name the child as the collider
 * and the root as the body.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class CompoundBodyTest : public ::testing::Test {
protected:
    // A body at `position` without a collider of its own and two boxes under it at x = -1 (1 m cube)
    // and x = +1 (a 2 x 1 x 1 slab: twice the volume, twice the mass).
    GameObject* MakeDumbbell(Vector3 position, Body body) {
        GameObject* root = GameObject::Create("Dumbbell");
        root->transform()->SetPosition(position);
        AddBody(root, body, 3.0f);
        // The boxes are placed in world space and parented afterwards; parenting keeps their
        // place, so their local x becomes -1 and +1.
        small = MakeBox("Small", position + Vector3(-1, 0, 0), {1, 1, 1});
        large = MakeBox("Large", position + Vector3(1, 0, 0), {2, 1, 1});
        small->transform()->SetParent(root->transform());
        large->transform()->SetParent(root->transform());
        return root;
    }
    World world;
    GameObject* small = nullptr;
    GameObject* large = nullptr;
};

TEST_F(CompoundBodyTest, ChildCollidersFormTheParentsBody) {
    MakeGround();
    GameObject* root = MakeDumbbell({0, 3, 0}, Body::Dynamic);
    auto* rb = root->GetComponent<Rigidbody>();
    EXPECT_EQ(small->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(large->GetComponent<Collider>()->attachedRigidbody(), rb);
    // Mass shared by volume: 1 kg at x = -1, 2 kg at x = +1.
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f / 3.0f, 1e-4f);

    StepFor(world, 2.0f);
    // Both boxes rest on the ground, carried by the root's written-back pose.
    EXPECT_NEAR(small->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(large->transform()->position().y, 0.5f, 0.05f);
    // The boxes are 1 m high and centred on the root's height, so all three come to rest at 0.5.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(small->transform()->localPosition(), Vector3(-1, 0, 0));

    RaycastHit hit;
    // x = 1.5 is over the large box only, which spans 0 to 2.
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), large);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, root->transform());
}

TEST_F(CompoundBodyTest, AnimatedChildColliderFollowsItsObject) {
    GameObject* root = MakeDumbbell({0, 0, 0}, Body::Kinematic);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), small);

    // Moves the child through its transform alone; the next Step has to carry the new place over
    // to the collider.
    small->transform()->SetLocalPosition({-1, 0, 4});
    world.Step(0.02f);
    // Nothing is left under the old spot, as the large box starts at x = 0.
    EXPECT_FALSE(Physics::Raycast({-1, 5, 0}, Vector3::down(), hit, 10.0f));
    ASSERT_TRUE(Physics::Raycast({-1, 5, 4}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject(), small);
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
}

TEST_F(CompoundBodyTest, ChildColliderTriggersReachTheBodysObject) {
    GameObject* root = MakeDumbbell({0, 0, 0}, Body::Kinematic);
    // Only the small box becomes a trigger. Post reaches from x = -1.2 to -0.8, so it touches that
    // box and stays clear of the large one.
    small->GetComponent<Collider>()->SetIsTrigger(true);
    auto* onRoot = root->AddComponent<ContactLog>();
    auto* onSmall = small->AddComponent<ContactLog>();
    MakeSphere("Post", {-1, 0, 0}, 0.2f);
    world.Step(0.02f);
    EXPECT_EQ(onSmall->events, (std::vector<std::string>{"TriggerEnter Post"}));
    EXPECT_EQ(onRoot->events, (std::vector<std::string>{"TriggerEnter Post"}));
}

TEST_F(CompoundBodyTest, RemovingTheBodyLeavesStaticColliders) {
    GameObject* root = MakeDumbbell({0, 3, 0}, Body::Dynamic);
    // Takes effect at once: the colliders are already detached before the next Step.
    Object::DestroyImmediate(root->GetComponent<Rigidbody>());
    EXPECT_EQ(small->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    StepFor(world, 0.5f);
    // Compared exactly, because with the body gone nothing may move the root, not even slightly.
    EXPECT_EQ(root->transform()->position(), Vector3(0, 3, 0));
    EXPECT_TRUE(Physics::Raycast({1, 5, 0}, Vector3::down(), 10.0f));
}

}  // namespace
