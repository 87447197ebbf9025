#pragma once
// Random points inside collider volumes, for spawning.
#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"

namespace engine {
class SphereCollider;
}

namespace VTCore::Utils {

class ColliderExtension {
public:
    // Uniform inside the sphere: the object's position + a point in the unit ball scaled by the
    // radius times the object's local x scale. The object's position without a collider.
    static engine::Vector3 RandomPointInSphere(const engine::SphereCollider* col);
    // Each coordinate uniform between the box's minimum and maximum.
    static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
};

}  // namespace VTCore::Utils
