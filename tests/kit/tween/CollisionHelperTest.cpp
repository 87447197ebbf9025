/*
 * Tests overlap checks between freshly spawned objects and the random points drawn inside
 * colliders and bounds. Overlap tests place boxes at known distances and vary the candidate list
 * and the distance limit.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "kit/tween/ColliderExtension.h"
#include "kit/tween/CollisionHelper.h"

using namespace engine;
using namespace VTCore::Utils;

namespace {
class CollisionHelperTest : public ::testing::Test {
protected:
    // The position is set before the collider is added, so the collider starts out at its final
    // place.
    GameObject* Box(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        return go;
    }
    World world;
};
}  // namespace

TEST_F(CollisionHelperTest, SpawnedObjectOverlapChecks) {
    GameObject* spawned = Box("Spawned", {0, 0, 0});
    GameObject* touching = Box("Touching", {0.5f, 0, 0});
    GameObject* apart = Box("Apart", {3, 0, 0});
    world.Step(0.02f);
    // The object under test is itself in the list and must be skipped. The next check shows it:
    // there the list holds a box three units away, a null and the object itself, and the answer is
    // false.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(spawned, {apart, touching, spawned}, 5));
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(spawned, {apart, nullptr, spawned}, 5));
    // The boxes are exactly 0.5 apart and the limit is 0.5, so the overlapping box is not
    // considered.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(spawned, {touching}, 0.5f))
        << "only objects strictly within the distance are tested";

    GameObject* bare = GameObject::Create("Bare");
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(bare, {}, 5)) << "no collider: intersecting";

    GameObject* mesh = GameObject::Create("Rock");
    mesh->AddComponent<MeshCollider>();
    LogCapture log;
    // Both objects sit at the origin, yet a mesh that is not convex is logged and counted as no
    // overlap.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(spawned, {mesh}, 5));
    EXPECT_TRUE(log.Contains("Overlapping will happen. Rock needs a convex mesh collider"));
}

TEST_F(CollisionHelperTest, RandomPointsStayInsideTheirVolumes) {
    GameObject* go = GameObject::Create("Sphere");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* sphere = go->AddComponent<SphereCollider>();
    // A fixed seed keeps the 200 draws the same on each run.
    Random::InitState(3);
    Bounds box({0, 0, 0}, {2, 4, 6});
    for (int i = 0; i < 200; ++i) {
        // The limit of 1 is the radius in world units with the object's scale of 2 applied. The
        // small margin absorbs float rounding.
        EXPECT_LE(Vector3::Distance(ColliderExtension::RandomPointInSphere(sphere), {10, 0, 0}), 1.0f + 1e-5f);
        EXPECT_TRUE(box.Contains(ColliderExtension::RandomPointInBounds(box)));
    }
}
