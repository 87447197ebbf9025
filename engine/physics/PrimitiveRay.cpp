#include "engine/physics/PrimitiveRay.h"

#include <algorithm>
#include <limits>

namespace engine {

bool PrimitiveRay::Solves(const btCollisionShape& shape) {
    int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

PrimitiveRay::Segment PrimitiveRay::MakeSegment(const btVector3& from, const btVector3& to) {
    btVector3 delta = to - from;
    btScalar length = delta.length();
    if (!(length > 0)) return {from, btVector3(0, 0, 0), 0};
    return {from, delta / length, length};
}

PrimitiveRay::Result PrimitiveRay::Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                                        const btVector3& to, btScalar& fraction, btVector3& normal) {
    return Cast(shape, pose, MakeSegment(from, to), fraction, normal);
}

PrimitiveRay::Result PrimitiveRay::Cast(const btCollisionShape& shape, const btTransform& pose, const Segment& ray,
                                        btScalar& fraction, btVector3& normal) {
    if (!Solves(shape)) return Result::NotPrimitive;
    btScalar length = ray.length;
    if (!(length > 0)) return Result::Miss;
    // The direction is turned into the shape's frame on its own: subtracting two transformed end points
    // would lose the precision of a short ray far from the origin.
    btVector3 a = pose.invXform(ray.from);
    btVector3 u = ray.direction * pose.getBasis();
    btScalar s = 0;
    btVector3 n(0, 0, 0);
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), a, u, length, s, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = Capsule(0, 0, static_cast<const btSphereShape&>(shape).getRadius(), a, u, length, s, n);
            break;
        default: {
            auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The margin is the radius: it is what Bullet dilates the core segment by.
            hit = Capsule(capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getMargin(), a, u, length, s, n);
            break;
        }
    }
    if (!hit) return Result::Miss;
    fraction = std::clamp(s / length, btScalar(0), btScalar(1));
    normal = pose.getBasis() * n;
    return Result::Hit;
}

bool PrimitiveRay::Box(const btVector3& half, const btVector3& a, const btVector3& u, btScalar length, btScalar& s,
                       btVector3& n) {
    // Slabs: the entry is the last of the three planes the line enters, the exit the first it leaves.
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (u[i] == 0) {
            // Parallel to this pair of faces: outside them it never gets in.
            if (btFabs(a[i]) > half[i]) return false;
            continue;
        }
        btScalar inv = btScalar(1) / u[i];
        btScalar t0 = (-half[i] - a[i]) * inv;
        btScalar t1 = (half[i] - a[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        leave = std::min(leave, t1);
    }
    // No entry ahead (behind, inside already, or passing by), or not within the segment.
    if (enterAxis < 0 || enter < 0 || enter >= leave || enter > length) return false;
    s = enter;
    n.setValue(0, 0, 0);
    n[enterAxis] = u[enterAxis] > 0 ? -1 : 1;
    return true;
}

bool PrimitiveRay::Sphere(btScalar r2, const btVector3& a, const btVector3& u, btScalar& s) {
    btScalar along = a.dot(u);
    // Moving away from the centre, from outside: never in.
    if (along >= 0) return false;
    btVector3 closest = a - u * along;
    btScalar miss2 = closest.length2();
    if (miss2 >= r2) return false;
    s = -along - btSqrt(r2 - miss2);
    return true;
}

bool PrimitiveRay::Capsule(int axis, btScalar halfHeight, btScalar radius, const btVector3& a, const btVector3& u,
                           btScalar length, btScalar& s, btVector3& n) {
    btScalar r2 = radius * radius;
    auto offCore = [&](btVector3 p) {
        p[axis] -= std::clamp(p[axis], -halfHeight, halfHeight);
        return p;
    };
    // Inside (or on) the capsule at the start: no entry. Outside it, the start is outside each of the
    // pieces (the side of the cylinder, the two end spheres), and the capsule is entered where the first
    // of them is.
    if (offCore(a).length2() <= r2) return false;
    btScalar best = std::numeric_limits<btScalar>::infinity();
    btVector3 across = a, acrossU = u;
    across[axis] = 0;
    acrossU[axis] = 0;
    btScalar speed2 = acrossU.length2();
    if (halfHeight > 0 && speed2 > btScalar(1e-12)) {
        // The infinite cylinder in the plane across the axis, then kept where it lies between the caps.
        btScalar nearest = -across.dot(acrossU) / speed2;
        btScalar miss2 = (across + acrossU * nearest).length2();
        if (miss2 < r2) {
            btScalar t = nearest - btSqrt((r2 - miss2) / speed2);
            btScalar height = a[axis] + u[axis] * t;
            if (t >= 0 && btFabs(height) <= halfHeight) best = t;
        }
    }
    for (btScalar end : {-halfHeight, halfHeight}) {
        btVector3 rel = a;
        rel[axis] -= end;
        btScalar t;
        if (Sphere(r2, rel, u, t) && t >= 0 && t < best) best = t;
        if (halfHeight == 0) break;
    }
    if (!(best <= length)) return false;
    s = best;
    n = offCore(a + u * s);
    btScalar len2 = n.length2();
    // A zero offset would only come from a rounding at a tangent: fall back to the ray's reverse.
    n = len2 > 0 ? n / btSqrt(len2) : -u;
    return true;
}

}  // namespace engine
