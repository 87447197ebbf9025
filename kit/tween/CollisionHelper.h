#pragma once
// Overlap tests for freshly spawned objects.
#include <vector>

namespace engine {
class GameObject;
}

namespace VTCore::Utils {

class CollisionHelper {
public:
    // Whether `target`'s collider penetrates the collider of any listed object within `distance`.
    // A target without a collider counts as intersecting. Objects with a non-convex mesh collider
    // are skipped with a message: the physics engine cannot test them against another shape.
    static bool DoesIntersectWithOtherSpawnedObjects(engine::GameObject* target,
                                                     const std::vector<engine::GameObject*>& objectsToCheck,
                                                     float distance);
};

}  // namespace VTCore::Utils
