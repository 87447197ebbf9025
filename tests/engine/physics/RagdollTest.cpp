#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// A standing chain of three capsule bones under an animated root: hips, spine, head, each jointed to
// the bone below at the point where they meet.
class RagdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeGround();
        root = GameObject::Create("Pedestrian");
        root->transform()->SetPosition({0, 0, 0});
        Transform* parent = root->transform();
        Rigidbody* below = nullptr;
        const char* names[] = {"Hips", "Spine", "Head"};
        for (int i = 0; i < 3; ++i) {
            GameObject* bone = GameObject::Create(names[i]);
            bone->transform()->SetParent(parent);
            bone->transform()->SetLocalPosition({0, i == 0 ? 1.0f : 0.6f, 0});
            auto* capsule = bone->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.12f);
            capsule->SetHeight(0.5f);
            auto* rb = AddBody(bone, Body::Kinematic);
            if (below) {
                auto* joint = bone->AddComponent<CharacterJoint>();
                joint->SetAxis({0, 1, 0});
                joint->SetSwingAxis({1, 0, 0});
                joint->SetAnchor({0, -0.3f, 0});
                joint->SetConnectedBody(below);
            }
            bones.push_back(bone);
            bodies.push_back(rb);
            below = rb;
            parent = bone->transform();
        }
    }

    // Distance between where each joint's anchor is on its bone and on the bone below.
    float WorstJointGap() const {
        float worst = 0.0f;
        for (size_t i = 1; i < bones.size(); ++i) {
            Vector3 onBone = bones[i]->transform()->TransformPoint({0, -0.3f, 0});
            Vector3 onBelow = bones[i - 1]->transform()->TransformPoint({0, 0.3f, 0});
            worst = std::max(worst, Vector3::Distance(onBone, onBelow));
        }
        return worst;
    }

    World world;
    GameObject* root = nullptr;
    std::vector<GameObject*> bones;
    std::vector<Rigidbody*> bodies;
};

TEST_F(RagdollTest, KinematicFollowsTheAnimationThenCollapsesWhenDynamic) {
    // Animated: the whole figure walks along +X without sagging.
    for (int i = 0; i < 25; ++i) {
        root->transform()->Translate({0.04f, 0, 0}, false);
        world.Step(0.02f);
    }
    EXPECT_NEAR(bones[2]->transform()->position().y, 2.2f, 1e-4f);
    EXPECT_NEAR(bodies[2]->position().x, 1.0f, 1e-4f);
    EXPECT_LT(WorstJointGap(), 1e-4f);

    for (Rigidbody* rb : bodies) rb->SetIsKinematic(false);
    bodies[2]->AddForce({0, 0, -3}, ForceMode::VelocityChange);
    StepFor(world, 3.0f);
    // Collapsed: the head lies on the ground, every bone above it, the joints held together.
    EXPECT_LT(bones[2]->transform()->position().y, 0.5f);
    for (GameObject* bone : bones) EXPECT_GT(bone->transform()->position().y, 0.05f) << bone->name();
    EXPECT_LT(WorstJointGap(), 0.05f);

    // Animated again: the bones hold the pose they fell into.
    for (Rigidbody* rb : bodies) rb->SetIsKinematic(true);
    Vector3 head = bones[2]->transform()->position();
    StepFor(world, 0.5f);
    EXPECT_EQ(bones[2]->transform()->position(), head);
}

// Bullet limits twist symmetrically; the joint centres its frame on the asked range.
TEST(CharacterJointTest, TwistStaysWithinAnAsymmetricRange) {
    for (float spin : {3.0f, -3.0f}) {
        World world;
        Physics::SetGravity(Vector3::zero());
        GameObject* bone = MakeBox("Bone", {0, 0, 0}, {1, 0.2f, 0.2f}, Body::Dynamic);
        auto* joint = bone->AddComponent<CharacterJoint>();
        joint->SetTwistLimits(0.0f, 90.0f);
        joint->SetSwingLimits(10.0f, 10.0f);
        auto* rb = bone->GetComponent<Rigidbody>();
        for (int i = 0; i < 100; ++i) {
            rb->SetAngularVelocity({spin, 0, 0});
            world.Step(0.02f);
        }
        float twist = bone->transform()->eulerAngles().x;
        if (twist > 180.0f) twist -= 360.0f;
        // Without centring the limit would sit at +-45 degrees; the solver lets a driven body overshoot a little.
        EXPECT_NEAR(twist, spin > 0 ? 90.0f : 0.0f, 5.0f) << "spin " << spin;
    }
}

TEST_F(RagdollTest, JointWithoutBodyReportsOnce) {
    LogCapture log;
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<CharacterJoint>();
    StepFor(world, 0.1f);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}

}  // namespace
