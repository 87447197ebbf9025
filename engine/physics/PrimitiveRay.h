#pragma once
// Internal to engine/physics: exact ray tests against Bullet's primitive shapes. Includes Bullet; never
// include it from headers that game or kit code sees.
//
// Bullet answers a ray against any convex shape with an iterative convex cast (a point swept against
// the shape's support function). For a box, a sphere or a capsule the answer has a closed form, which
// is both cheaper and exact: the cast stops within a centimetre of a curved surface and may report a
// ray that passes that close as a hit. The shapes are taken as Bullet's ray test sees them: a box is
// its half extents with the margin (sharp corners), a sphere is its radius, a capsule its core segment
// dilated by its radius, all at the shape's local scaling.
#include <btBulletCollisionCommon.h>

namespace engine {

class PrimitiveRay {
public:
    enum class Result {
        NotPrimitive,  // a shape this class does not solve: ask Bullet
        Miss,
        Hit,
    };

    // A ray from..to as the tests read it, worked out once for all the shapes it meets.
    struct Segment {
        btVector3 from;
        btVector3 direction;  // unit
        btScalar length;      // metres; 0 for a ray of no length
    };
    static Segment MakeSegment(const btVector3& from, const btVector3& to);

    // Whether Cast solves the shape (boxes, spheres, capsules on any axis).
    static bool Solves(const btCollisionShape& shape);

    // Where the segment from..to (world space) first enters the shape placed at `pose`: the fraction
    // along the segment (0..1) and the outward unit surface normal there, in world space. A segment that
    // starts inside the shape, only touches it or has no length does not hit it (nor does Bullet's cast).
    static Result Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                       const btVector3& to, btScalar& fraction, btVector3& normal);
    static Result Cast(const btCollisionShape& shape, const btTransform& pose, const Segment& ray, btScalar& fraction,
                       btVector3& normal);

private:
    // The same in the shape's frame: start point `a`, unit direction `u`, segment length `length`;
    // `s` is the distance along `u` to the entry point, `n` the local normal.
    static bool Box(const btVector3& half, const btVector3& a, const btVector3& u, btScalar length, btScalar& s,
                    btVector3& n);
    static bool Capsule(int axis, btScalar halfHeight, btScalar radius, const btVector3& a, const btVector3& u,
                        btScalar length, btScalar& s, btVector3& n);
    // Entry distance into a sphere of squared radius r2 centred at the origin, from `a` outside it.
    static bool Sphere(btScalar r2, const btVector3& a, const btVector3& u, btScalar& s);
};

}  // namespace engine
