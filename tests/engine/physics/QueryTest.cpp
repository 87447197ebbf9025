/*
 * Checks ray casts, overlap tests and penetration depth against small scenes whose answers can be
 * worked out by hand. Tests built on the shared fixture start from three boxes in a row along X,
 * so an expected distance is a box face minus the ray's start. The parameterised suites run one
 * test body over a table of cases, while the remaining tests build a World and shapes of their
 * own. Gravity is set to zero in the scenes, except where a rock has to fall, so that dynamic
 * bodies stay where the expected numbers need them.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Along +X from the origin: a trigger at x = 1, a box at x = 3 on layer "Bin", a dynamic box at x = 5.
class QueryTest : public ::testing::Test {
protected:
    // Without gravity the dynamic box keeps its place at x = 5 even in tests that step the world.
    // The boxes are 1 wide, so their near faces lie at x = 0.5, 2.5 and 4.5.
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

// Each case runs as its own test with a fresh fixture, so SetUp has rebuilt the three boxes before
// the ray is cast.
class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose: the expected distances are in world units, so they
    // hold only if the query does not measure in multiples of the direction's length.
    bool found = Physics::Raycast({-1, 0, 0}, {2, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray runs along +X from x = -1, so the hit point follows from the distance: 1.5 puts it
    // at x = 0.5, the trigger's near face. The normal points back towards the ray's start.
    EXPECT_NEAR(hit.point.x, -1.0f + c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

const int kAll = Physics::AllLayers;
// All layers but bit 8. The number is fixed here while SetUp looks "Bin" up by name, so the
// LayerMasked case needs "Bin" to be layer 8.
const int kNoBin = ~(1 << 8);

// From x = -1 the near faces at 0.5, 2.5 and 4.5 are 1.5, 3.5 and 5.5 away. TooShort stops at 3.4,
// just before BinBox's face. The case names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"TriggersHitByDefault", 100, kAll, QueryTriggerInteraction::UseGlobal, "Trigger", 1.5f},
                      RayCase{"TriggersIgnored", 100, kAll, QueryTriggerInteraction::Ignore, "BinBox", 3.5f},
                      RayCase{"LayerMasked", 100, kNoBin, QueryTriggerInteraction::Ignore, "Far", 5.5f},
                      RayCase{"TooShort", 3.4f, kAll, QueryTriggerInteraction::Ignore, nullptr, 0},
                      RayCase{"NothingInMask", 100, 0, QueryTriggerInteraction::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// These ray casts leave out range, mask and trigger handling, so the defaults decide. With the
// global setting off the trigger is passed over, and once BinBox is on layer 2 the default mask
// skips it too, which leaves Far.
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

// Collide is passed explicitly, so the trigger is listed whatever the global setting says. The
// size is asserted first because the lines after it index the list.
TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits =
        Physics::RaycastAll({-1, 0, 0}, Vector3::right(), 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject(), trigger);
    EXPECT_EQ(hits[1].collider->gameObject(), binBox);
    EXPECT_EQ(hits[2].collider->gameObject(), far);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);
}

// No step comes between the moves and the ray cast, so the query itself must take up the new
// positions. Far's lower face is at 10 - 0.5 = 9.5, with BinBox behind it; the trigger begins at x
// = 0.5, beside the ray.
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
    // The sphere covers x = 1.4 to 2.6, reaching 0.1 into the trigger (which ends at 1.5) and 0.1
    // into BinBox (which starts at 2.5). With radius 0.4 it covers 1.6 to 2.4 and touches neither.
    // The lists are compared in order, so the order of the results counts as well.
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.6f)), (std::vector<std::string>{"Trigger", "BinBox"}));
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"BinBox"}));
    EXPECT_EQ(names(Physics::OverlapBox({4, 0, 0}, {1.2f, 0.1f, 0.1f})), (std::vector<std::string>{"BinBox", "Far"}));
    EXPECT_FALSE(Physics::CheckSphere({2, 0, 0}, 0.4f));
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 0}, 0.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

// The direction is the way to move the first collider out of the second, and the distance is how
// far. Unit boxes 0.9 apart overlap by 0.5 + 0.5 - 0.9 = 0.1.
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
    // Turned by 45 degrees, the second box points an edge along Z that reaches 0.7071 from its
    // centre instead of 0.5, so the depth is 0.5 + 0.7071 - 0.75 = 0.457.
    ASSERT_TRUE(Physics::ComputePenetration(a, {0, 0, -0.75f}, Quaternion::identity(), b, {0, 0, 0},
                                            Quaternion::Euler(0, 45, 0), direction, distance));
    EXPECT_NEAR(direction.z, -1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.5f + 0.7071f - 0.75f, 2e-3f);
    // At 1.1 apart there is a gap of 0.1. The variable still holds the depth from the call before,
    // so the zero below shows that a miss writes it too.
    EXPECT_FALSE(Physics::ComputePenetration(a, {1.1f, 0, 0}, Quaternion::identity(), b, {0, 0, 0},
                                             Quaternion::identity(), direction, distance));
    EXPECT_EQ(distance, 0.0f);
}

TEST_F(QueryTest, MeshCollidersFromTriangles) {
    // A 2 x 2 floor of two triangles at y = -2 and a convex tetrahedron above it.
    GameObject* floor = GameObject::Create("Floor");
    // Both triangles are wound so that their normals point up, towards the falling rock.
    floor->AddComponent<MeshCollider>()->SetMesh({{-1, -2, -1}, {1, -2, -1}, {1, -2, 1}, {-1, -2, 1}},
                                                 {0, 2, 1, 0, 3, 2});
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 5, 0});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    // As a convex hull the rock needs only its points, so the index list is empty. Its lowest
    // vertices are at local y = 0, which is why its position comes to rest at the floor's own
    // height of -2.
    hull->SetMesh({{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}}, {});
    Physics::SetGravity({0, -9.81f, 0});
    AddBody(rock, Body::Dynamic);
    // The fall of 7 m takes about 1.2 s, which leaves the rest of the 2 s for settling.
    StepFor(world, 2.0f);
    EXPECT_NEAR(rock->transform()->position().y, -2.0f, 0.02f) << "rests on the floor";
    RaycastHit hit;
    // The ray comes down beside the rock, whose base covers only x + z up to 0.5, and meets the
    // floor on the diagonal that its two triangles share.
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0.5f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), floor);

    // The capture has to exist before SetMesh is called, since that call is what logs the message.
    // Index 7 is out of range for 3 vertices, and the collider is left with empty bounds.
    LogCapture log;
    GameObject* broken = GameObject::Create("Broken");
    broken->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
    EXPECT_TRUE(log.Contains("pointing past its 3 vertices"));
    EXPECT_EQ(broken->GetComponent<Collider>()->bounds().size(), Vector3::zero());
}

// Rays that start inside a sphere, capsule or box pass through it to the wall behind; rays that start
// just outside hit it. The shapes are turned and offset so that a wrong frame or axis shows.
struct InsideCase {
    const char* name;
    int shape;       // 0 sphere (radius 0.5), 1..3 capsule along X, Y, Z (radius 0.5, height 2), 4 box 1 x 2 x 3
    Vector3 origin;  // in the shape's frame, before its turn
    bool hitsShape;  // otherwise the wall
};

class RayFromInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(RayFromInsideTest, PassesThroughTheShapeItStartsIn) {
    const InsideCase& c = GetParam();
    World world;
    Physics::SetGravity(Vector3::zero());
    MakeBox("Wall", {10, 0, 0}, {1, 10, 10});
    GameObject* go = GameObject::Create("Shape");
    Vector3 centre(2, 1, -1);
    Quaternion turn = Quaternion::Euler(0, 30, 20);
    go->transform()->SetPositionAndRotation(centre, turn);
    if (c.shape == 0) {
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    } else if (c.shape <= 3) {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        // Shapes 1 to 3 map to direction 0 to 2, that is X, Y and Z.
        capsule->SetDirection(c.shape - 1);
    } else {
        go->AddComponent<BoxCollider>()->SetSize({1, 2, 3});
    }
    // A walker's case: the shape is its kinematic body's own.
    AddBody(go, Body::Kinematic);
    // Turns the case's origin with the shape and moves it along, so that 0.02 outside a face in
    // the table is still 0.02 outside in the world.
    Vector3 origin = centre + turn * c.origin;
    // Towards the shape's centre first when starting outside, else straight at the wall.
    Vector3 direction = c.hitsShape ? (centre - origin).normalized() : Vector3(10, 0, 0) - origin;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, direction, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.hitsShape ? "Shape" : "Wall");
    if (c.hitsShape) {
        // Outside origins lie 0.02 off the surface. Some rays meet it at a slant and travel a
        // little further, about 0.025 for CapsuleYOutsideSide, which the tolerance also covers.
        EXPECT_NEAR(hit.distance, 0.02f, 0.01f);  // Bullet stops its ray cast within a centimetre
    } else {
        // The list of all hits must leave out the enclosing shape too, not just the nearest-hit
        // query.
        std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction, 100.0f);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider->gameObject()->name(), "Wall");
    }
}

// Origins sit 0.02 to 0.03 either side of a surface, apart from the sphere's centre and
// CapsuleYCap. The capsules end 1 from their centre, so 0.97 is inside and 1.02 outside.
// CapsuleYCap is 0.49 from the centre of its round end at y = 0.5, just within the radius.
INSTANTIATE_TEST_SUITE_P(Shapes, RayFromInsideTest,
                         ::testing::Values(InsideCase{"SphereCentre", 0, {0, 0, 0}, false},
                                           InsideCase{"SphereRim", 0, {0, 0.48f, 0}, false},
                                           InsideCase{"SphereOutside", 0, {0, 0.52f, 0}, true},
                                           InsideCase{"CapsuleXEnd", 1, {0.97f, 0, 0}, false},
                                           InsideCase{"CapsuleXOutsideEnd", 1, {1.02f, 0, 0}, true},
                                           InsideCase{"CapsuleXOutsideSide", 1, {0.3f, 0, 0.52f}, true},
                                           InsideCase{"CapsuleYCap", 2, {0.2f, 0.9f, 0.2f}, false},
                                           InsideCase{"CapsuleYOutsideSide", 2, {0, 0.4f, 0.52f}, true},
                                           InsideCase{"CapsuleZSide", 3, {0.47f, 0, -0.4f}, false},
                                           InsideCase{"CapsuleZOutsideX", 3, {0.52f, 0, 0}, true},
                                           InsideCase{"BoxCorner", 4, {0.47f, -0.97f, 1.47f}, false},
                                           InsideCase{"BoxOutsideY", 4, {0.2f, 1.02f, 0.3f}, true},
                                           InsideCase{"BoxOutsideZ", 4, {0, 0, -1.52f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The nearest hit of a ray is the first of all its hits, whatever order the broadphase offers the
// colliders in: a crowd of spheres, capsules and boxes, some just beside the rays, crossed by many rays.
TEST(RayCrowdTest, NearestHitIsTheFirstOfAllHits) {
    World world;
    Physics::SetGravity(Vector3::zero());
    uint32_t seed = 12345;
    // Steps a small generator, relying on unsigned wrap-around, and scales its upper 24 bits to a
    // fraction below 1, which a float holds exactly. The fixed seed lets a failing ray be
    // repeated.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        Vector3 p(next(-6, 6), next(-1.5f, 1.5f), next(-1.5f, 1.5f));
        int kind = i % 3;
        GameObject* go = nullptr;
        if (kind == 0) {
            go = MakeSphere("Sphere", p, next(0.1f, 0.6f));
        } else if (kind == 1) {
            go = GameObject::Create("Capsule");
            go->transform()->SetPositionAndRotation(p, Quaternion::Euler(next(0, 90), next(0, 90), 0));
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(next(0.1f, 0.4f));
            capsule->SetHeight(next(0.8f, 2.0f));
        } else {
            go = MakeBox("Box", p, {next(0.2f, 1.0f), next(0.2f, 1.0f), next(0.2f, 1.0f)});
            go->transform()->SetRotation(Quaternion::Euler(0, next(0, 90), next(0, 45)));
        }
        // Every fourth object gets a body, alternating between kinematic and dynamic. As the kinds
        // repeat every three, spheres, capsules and boxes all get some.
        if (i % 4 == 0) AddBody(go, i % 8 == 0 ? Body::Kinematic : Body::Dynamic);
    }
    // The world is not stepped again after this, so both queries for a ray see the same scene.
    world.Step(0.02f);
    int hits = 0;
    for (int r = 0; r < 200; ++r) {
        Vector3 origin(-10, next(-2, 2), next(-2, 2));
        Vector3 direction(1, next(-0.2f, 0.2f), next(-0.2f, 0.2f));
        RaycastHit hit;
        bool found = Physics::Raycast(origin, direction, hit, 20.0f);
        std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction, 20.0f);
        ASSERT_EQ(found, !all.empty()) << "ray " << r;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(hit.collider, all[0].collider) << "ray " << r;
        EXPECT_FLOAT_EQ(hit.distance, all[0].distance) << "ray " << r;
    }
    // Rays that miss skip the comparisons above, so more than half of the 200 must hit for the
    // test to mean anything.
    EXPECT_GT(hits, 100);
}
}  // namespace
