#pragma once
// Scene-wide physics settings and queries of the current world.
//
// Queries see the transforms as they were at the first query of the current frame phase (or after
// SyncTransforms); objects moved later in the same phase are seen by the next phase's queries.
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as Physics::queriesHitTriggers says
    Ignore = 1,
    Collide = 2,
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // m/s^2; (0, -9.81, 0) in a new world.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries with UseGlobal report triggers; true in a new world.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // A body moved through its transform by more than this (metres) in one step jumps there instead of
    // sweeping (and pushing) along the way; 1 in a new world.
    static float kinematicTeleportDistance();
    static void SetKinematicTeleportDistance(float metres);

    // Switches contacts between two layers off or on for every object of the world; takes effect at the
    // next step, also for pairs that touch right now.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Makes queries see every transform change made so far.
    static void SyncTransforms();

    // Closest hit along the ray within maxDistance (metres). Rays starting inside a collider do not hit it.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

    // Whether the two colliders overlap when placed at the given poses; if so, `direction` (unit) and
    // `distance` (metres) give the shortest move of colliderA that separates them.
    static bool ComputePenetration(Collider* colliderA, Vector3 positionA, Quaternion rotationA, Collider* colliderB,
                                   Vector3 positionB, Quaternion rotationB, Vector3& direction, float& distance);

    // Colliders overlapping the volume, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
