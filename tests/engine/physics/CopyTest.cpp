#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// A copy (Instantiate, and so prefabs and scene files through the same visitor) joins the world with its
// listed fields, and a joint inside the copy ties the copy's own bodies.
TEST(CopyTest, InstantiatedBodiesJoinWithTheirFields) {
    World world;
    Physics::SetGravity(Vector3::zero());
    GameObject* lower = MakeBox("Lower", {0, 0, 0}, {2, 1, 1}, Body::Kinematic, false, 5.0f);
    lower->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    lower->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* upper = MakeBox("Upper", {0, 2, 0}, {1, 1, 1}, Body::Dynamic);
    upper->transform()->SetParent(lower->transform());
    upper->AddComponent<CharacterJoint>()->SetConnectedBody(lower->GetComponent<Rigidbody>());

    GameObject* copy = Instantiate(lower, Vector3(10, 0, 0), Quaternion::identity());
    auto* rb = copy->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->mass(), 5.0f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.9f, 5, 0}, Vector3::down(), hit, 4.2f));
    EXPECT_EQ(hit.collider->gameObject(), copy);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the copied centre and size";

    GameObject* upperCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(upperCopy->GetComponent<CharacterJoint>()->connectedBody(), rb);
    // The copy's joint holds the copy's upper box in place against a push.
    upperCopy->GetComponent<Rigidbody>()->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    StepFor(world, 0.5f);
    EXPECT_LT(Vector3::Distance(upperCopy->transform()->position(), Vector3(10, 2, 0)), 0.05f);
}

}  // namespace
