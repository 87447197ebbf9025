#pragma once
// Internal to engine/physics: a world ray query that answers boxes, spheres and capsules exactly
// (PrimitiveRay) and leaves every other shape to Bullet. Includes Bullet; never include it from headers
// that game or kit code sees.
//
// It walks the broadphase as btCollisionWorld::rayTest does, in the same order and with the same early
// stop once a hit at the ray's start is found, and feeds the same result callback: its filter
// (`needsCollision`) picks the objects, `addSingleResult` receives each hit nearer than the nearest so
// far, with the child index of a compound's part as Bullet reports it (shape part -1, the child's index
// as the triangle index).
#include <btBulletCollisionCommon.h>

namespace engine {

class RayCaster {
public:
    static void Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result);
};

}  // namespace engine
