/*
 * Checks two ways of duplicating physics objects, cloning a live hierarchy and passing a scene
 * through text, first by reading fields back and then by querying the simulation. Getters alone
 * could agree while the physics world holds another shape, so both tests also cast a ray placed to
 * tell the expected geometry from its neighbours.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneSerializer.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// A copy (Instantiate, and so prefabs and scene files through the same visitor) joins the world with its
// listed fields, and a joint inside the copy ties the copy's own bodies.
TEST(CopyTest, InstantiatedBodiesJoinWithTheirFields) {
    World world;
    // Without gravity the push further down is the only load the joint has to carry.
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
    // The clone's box spans x 9 to 11 and y 0 to 1, its child only x 9.5 to 10.5, so at x = 10.9
    // the ray passes beside the child. Its reach ends at y = 0.8: with the centre lost, the top
    // would be at 0.5 and the ray would miss.
    ASSERT_TRUE(Physics::Raycast({10.9f, 5, 0}, Vector3::down(), hit, 4.2f));
    EXPECT_EQ(hit.collider->gameObject(), copy);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the copied centre and size";

    GameObject* upperCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(upperCopy->GetComponent<CharacterJoint>()->connectedBody(), rb);
    // The copy's joint holds the copy's upper box in place against a push.
    upperCopy->GetComponent<Rigidbody>()->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // Unheld, 3 m/s over 25 steps of 0.02 s would carry the box 1.5 m.
    StepFor(world, 0.5f);
    EXPECT_LT(Vector3::Distance(upperCopy->transform()->position(), Vector3(10, 2, 0)), 0.05f);
}

// Saved to scene text and loaded into a fresh world, physics components keep every field.
TEST(CopyTest, SceneTextRoundTrip) {
    // Declared outside the block so the text outlives the first World, which is gone before the
    // second is built.
    std::string text;
    {
        World world;
        GameObject* go = MakeBox("Bin", {1, 2, 3}, {2, 1, 1}, Body::Kinematic, true, 4.0f);
        go->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
        text = SceneSerializer::ToText(world.activeScene());
    }
    World world;
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadText(text, "round trip", world.activeScene()));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    GameObject* go = GameObject::Find("Bin");
    ASSERT_NE(go, nullptr);
    auto* rb = go->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->mass(), 4.0f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionY);
    EXPECT_TRUE(go->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(go->GetComponent<BoxCollider>()->size(), Vector3(2, 1, 1));
    EXPECT_EQ(go->GetComponent<MeshCollider>()->triangles(), (std::vector<int>{0, 1, 2}));
    // The triangle lies at y = 2 with corners (1, 3), (2, 3) and (1, 4) in x and z, so (1.2, 3.2)
    // is inside it. The trigger box covers the same spot, and ignoring triggers keeps it from
    // answering for the mesh.
    EXPECT_TRUE(
        Physics::Raycast({1.2f, 5, 3.2f}, Vector3::down(), 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        << "the loaded mesh collides";
}

}  // namespace
