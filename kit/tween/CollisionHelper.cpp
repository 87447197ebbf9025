/*
 * Checks one object against a list, running the cheap tests first and asking the physics engine
 * for an exact answer only on the pairs that remain, and stopping at the first hit.
 */
#include "kit/tween/CollisionHelper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace VTCore::Utils {

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(GameObject* target,
                                                           const std::vector<GameObject*>& objectsToCheck,
                                                           float distance) {
    if (!target) return true;
    Collider* own = target->GetComponent<Collider>();
    if (!own) return true;
    const Vector3 position = target->transform()->position();
    const Quaternion rotation = target->transform()->rotation();
    for (GameObject* other : objectsToCheck) {
        // The list may hold the target itself, which would otherwise be tested against its own
        // collider.
        if (!other || other == target || other->IsDestroying()) continue;
        const Vector3 otherPosition = other->transform()->position();
        // Comparing squares avoids a square root. With distance 5, an offset of (3, 4, 0) gives 25
        // >= 25 and is skipped, so the limit itself is outside.
        if ((otherPosition - position).sqrMagnitude() >= distance * distance) continue;
        Collider* collider = other->GetComponent<Collider>();
        if (!collider) continue;
        if (auto* mesh = dynamic_cast<MeshCollider*>(collider); mesh && !mesh->convex()) {
            Debug::Log("Overlapping will happen. " + other->name() + " needs a convex mesh collider");
            continue;
        }
        Vector3 direction;
        float depth = 0.0f;
        // The call fills direction and depth, but only its yes or no is used.
        if (Physics::ComputePenetration(own, position, rotation, collider, otherPosition,
                                        other->transform()->rotation(), direction, depth))
            return true;
    }
    return false;
}

}  // namespace VTCore::Utils
