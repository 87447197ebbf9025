#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Along +X from the origin: a trigger at x = 1, a box at x = 3 on layer "Bin", a dynamic box at x = 5.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::SetGravity(Vector3::zero());
        trigger = MakeBox("Trigger", {1, 0, 0}, {1, 1, 1}, Body::None, true);
        binBox = MakeBox("BinBox", {3, 0, 0}, {1, 1, 1});
        binBox->SetLayer(LayerMask::NameToLayer("Bin"));
        far = MakeBox("Far", {5, 0, 0}, {1, 1, 1}, Body::Dynamic);
    }
    World world;
    GameObject* trigger = nullptr;
    GameObject* binBox = nullptr;
    GameObject* far = nullptr;
};

struct RayCase {
    const char* name;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float distance;        // to the face the ray meets
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast({-1, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, -1.0f + c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

const int kAll = Physics::AllLayers;
const int kNoBin = ~(1 << 8);

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"TriggersHitByDefault", 100, kAll, QueryTriggerInteraction::UseGlobal, "Trigger", 1.5f},
                      RayCase{"TriggersIgnored", 100, kAll, QueryTriggerInteraction::Ignore, "BinBox", 3.5f},
                      RayCase{"LayerMasked", 100, kNoBin, QueryTriggerInteraction::Ignore, "Far", 5.5f},
                      RayCase{"TooShort", 3.4f, kAll, QueryTriggerInteraction::Ignore, nullptr, 0},
                      RayCase{"NothingInMask", 100, 0, QueryTriggerInteraction::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, GlobalTriggerSettingAndDefaultMask) {
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider->gameObject(), binBox);
    binBox->SetLayer(2);  // "Ignore Raycast"
    world.Step(0.02f);
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_EQ(hit.rigidbody, far->GetComponent<Rigidbody>());
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits =
        Physics::RaycastAll({-1, 0, 0}, Vector3::right(), 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject(), trigger);
    EXPECT_EQ(hits[1].collider->gameObject(), binBox);
    EXPECT_EQ(hits[2].collider->gameObject(), far);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrame) {
    far->transform()->SetPosition({0, 10, 0});
    binBox->transform()->SetPosition({0, 20, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::up(), hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapsFindTouchingColliders) {
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list) out.push_back(c->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.6f)), (std::vector<std::string>{"Trigger", "BinBox"}));
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"BinBox"}));
    EXPECT_EQ(names(Physics::OverlapBox({4, 0, 0}, {1.2f, 0.1f, 0.1f})), (std::vector<std::string>{"BinBox", "Far"}));
    EXPECT_FALSE(Physics::CheckSphere({2, 0, 0}, 0.4f));
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, PenetrationOfOverlappingBoxes) {
    auto* a = binBox->GetComponent<Collider>();
    auto* b = far->GetComponent<Collider>();
    Vector3 direction;
    float distance = 0.0f;
    // The colliders' own placement does not matter, only the poses given.
    ASSERT_TRUE(Physics::ComputePenetration(a, {0.9f, 0, 0}, Quaternion::identity(), b, {0, 0, 0},
                                            Quaternion::identity(), direction, distance));
    EXPECT_NEAR(Vector3::Distance(direction, Vector3::right()), 0.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.1f, 1e-3f);
    ASSERT_TRUE(Physics::ComputePenetration(a, {0, 0, -0.75f}, Quaternion::identity(), b, {0, 0, 0},
                                            Quaternion::Euler(0, 45, 0), direction, distance));
    EXPECT_NEAR(direction.z, -1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.5f + 0.7071f - 0.75f, 2e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {1.1f, 0, 0}, Quaternion::identity(), b, {0, 0, 0},
                                             Quaternion::identity(), direction, distance));
    EXPECT_EQ(distance, 0.0f);
}

TEST_F(QueryTest, MeshCollidersFromTriangles) {
    // A 2 x 2 floor of two triangles at y = -2 and a convex tetrahedron above it.
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh({{-1, -2, -1}, {1, -2, -1}, {1, -2, 1}, {-1, -2, 1}},
                                                 {0, 2, 1, 0, 3, 2});
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 5, 0});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    hull->SetMesh({{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}}, {});
    Physics::SetGravity({0, -9.81f, 0});
    AddBody(rock, Body::Dynamic);
    StepFor(world, 2.0f);
    EXPECT_NEAR(rock->transform()->position().y, -2.0f, 0.02f) << "rests on the floor";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0.5f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), floor);

    LogCapture log;
    GameObject* broken = GameObject::Create("Broken");
    broken->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
    EXPECT_TRUE(log.Contains("pointing past its 3 vertices"));
    EXPECT_EQ(broken->GetComponent<Collider>()->bounds().size(), Vector3::zero());
}

}  // namespace
