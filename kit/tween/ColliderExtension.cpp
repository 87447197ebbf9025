/*
 * Draws random points from the engine's generator: the sphere version scales and shifts one
 * unit-ball sample, while the box version draws its three coordinates independently of each other.
 */
#include "kit/tween/ColliderExtension.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace VTCore::Utils {

Vector3 ColliderExtension::RandomPointInSphere(const SphereCollider* col) {
    if (!col) return Vector3::zero();
    const Transform* t = col->transform();
    // Only the x scale is read, so the volume stays a ball under uneven scaling.
    return t->position() + Random::insideUnitSphere() * (col->radius() * t->localScale().x);
}

Vector3 ColliderExtension::RandomPointInBounds(const Bounds& bounds) {
    const Vector3 lo = bounds.min(), hi = bounds.max();
    return {Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), Random::Range(lo.z, hi.z)};
}

}  // namespace VTCore::Utils
