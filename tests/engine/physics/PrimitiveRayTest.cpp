// The exact ray tests against boxes, spheres and capsules, checked against Bullet's own convex ray cast
// on the same shapes at the same poses: both agree on hit or miss wherever the ray does not graze the
// shape, the distances differ by no more than Bullet's stopping tolerance, and the normals agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "engine/physics/PrimitiveRay.h"

using engine::PrimitiveRay;

namespace {

// What Bullet's own ray test answers for one shape, or a miss.
struct Answer {
    bool hit = false;
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};
};

Answer BulletRay(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(a, b, &object, &shape, pose, result);
    Answer answer;
    if (!result.hasHit()) return answer;
    answer.hit = true;
    answer.distance = result.m_closestHitFraction * (to - from).length();
    answer.normal = result.m_hitNormalWorld.normalized();
    return answer;
}

Answer ExactRay(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to) {
    Answer answer;
    btScalar fraction = -1;
    PrimitiveRay::Result r = PrimitiveRay::Cast(shape, pose, from, to, fraction, answer.normal);
    EXPECT_NE(r, PrimitiveRay::Result::NotPrimitive);
    answer.hit = r == PrimitiveRay::Result::Hit;
    answer.distance = fraction * (to - from).length();
    if (answer.hit) {
        EXPECT_NEAR(answer.normal.length(), 1.0f, 1e-5f);
    }
    return answer;
}

// The shapes as the colliders build them (a box keeps a margin inside; Bullet's capsule height is
// between the cap centres), and three with a local scaling, which Bullet's shapes fold into their size.
std::unique_ptr<btCollisionShape> MakeShape(int kind) {
    std::unique_ptr<btCollisionShape> shape;
    switch (kind) {
        case 0:
            shape = std::make_unique<btBoxShape>(btVector3(0.5f, 1.0f, 1.5f));
            break;
        case 1:
            shape = std::make_unique<btSphereShape>(0.6f);
            break;
        case 2:
            shape = std::make_unique<btCapsuleShape>(0.4f, 1.2f);
            break;
        case 3:
            shape = std::make_unique<btCapsuleShapeX>(0.3f, 2.0f);
            break;
        case 4:
            shape = std::make_unique<btCapsuleShapeZ>(0.5f, 0.5f);
            break;
        case 5:
            shape = std::make_unique<btBoxShape>(btVector3(0.5f, 1.0f, 1.5f));
            shape->setLocalScaling(btVector3(2.0f, 0.5f, 1.0f));
            break;
        case 6:
            shape = std::make_unique<btCapsuleShape>(0.4f, 1.2f);
            shape->setLocalScaling(btVector3(1.5f, 2.0f, 1.5f));
            break;
        default:
            shape = std::make_unique<btSphereShape>(0.6f);
            shape->setLocalScaling(btVector3(1.5f, 1.5f, 1.5f));
            break;
    }
    return shape;
}
const char* kShapeNames[] = {"Box",      "Sphere",    "CapsuleY",      "CapsuleX",
                             "CapsuleZ", "ScaledBox", "ScaledCapsule", "ScaledSphere"};
constexpr int kShapes = 8;

// At the origin, and turned and placed far down a street, where a wrong frame or float precision shows.
btTransform Pose(bool turned) {
    if (!turned) return btTransform::getIdentity();
    btQuaternion q;
    q.setEulerZYX(0.4f, 0.7f, -0.3f);
    return btTransform(q, btVector3(120.0f, 3.0f, -45.0f));
}

// How far a point (in the shape's frame) lies outside the shape, 0 inside.
btScalar OutsideBy(const btCollisionShape& shape, btVector3 p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            for (int i = 0; i < 3; ++i) p[i] = btMax(btFabs(p[i]) - h[i], btScalar(0));
            return p.length();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return btMax(p.length() - static_cast<const btSphereShape&>(shape).getRadius(), btScalar(0));
        default: {
            auto& capsule = static_cast<const btCapsuleShape&>(shape);
            int axis = capsule.getUpAxis();
            btScalar hh = capsule.getHalfHeight();
            p[axis] -= btMax(-hh, btMin(hh, p[axis]));
            return btMax(p.length() - capsule.getMargin(), btScalar(0));
        }
    }
}

// Whether a point on the shape's surface (its frame) lies on a box face at least 3 cm from its edges,
// where the face's normal is the only one. Spheres and capsules have no edges.
bool ClearOfEdges(const btCollisionShape& shape, const btVector3& p) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    int inside = 0;
    for (int i = 0; i < 3; ++i) inside += btFabs(p[i]) < h[i] - 0.1f;
    return inside >= 2;
}

// Bullet's cast stops at the first point of the ray within a centimetre of the shape (so a little short
// of the surface, more so along a slanting ray or beside an edge) and never goes past the surface; its
// normal is the direction it last advanced along, within some 12 degrees of the surface's normal where
// the ray meets a face (or a curved surface) well inside its edges and not too slantingly.
// It also stops on a degenerate simplex and reports a hit wherever its advance got to, even centimetres
// away from the shape: such a hit is counted in `falseHits` (the exact test rightly misses).
void ExpectSameHit(const btCollisionShape& shape, const btTransform& pose, const Answer& exact, const Answer& bullet,
                   const btVector3& from, const btVector3& to, const std::string& what, int* falseHits = nullptr) {
    // The ray in the shape's frame and both answers, for a failure's message.
    btVector3 a = pose.invXform(from), b = pose.invXform(to);
    char text[256];
    std::snprintf(text, sizeof text, ": (%g, %g, %g) to (%g, %g, %g), exact %g (%g, %g, %g), Bullet %g (%g, %g, %g)",
                  a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), exact.distance, exact.normal.x(), exact.normal.y(),
                  exact.normal.z(), bullet.distance, bullet.normal.x(), bullet.normal.y(), bullet.normal.z());
    std::string ray = what + text;
    btVector3 u = (to - from).normalized();
    // Float rounding of distances along a long ray (about 8 ulps of its length).
    btScalar rounding = (to - from).length() * btScalar(1e-6);
    if (falseHits && !exact.hit && bullet.hit &&
        OutsideBy(shape, pose.invXform(from + u * bullet.distance)) > 0.0101f + rounding) {
        ++*falseHits;
        return;
    }
    ASSERT_EQ(exact.hit, bullet.hit) << ray;
    if (!exact.hit) return;
    EXPECT_LE(bullet.distance, exact.distance + 2e-4f + rounding) << ray;
    EXPECT_LE(OutsideBy(shape, pose.invXform(from + u * bullet.distance)), 0.0101f + rounding) << ray;
    btVector3 entry = pose.invXform(from + u * exact.distance);
    if (ClearOfEdges(shape, entry) && -exact.normal.dot(u) > 0.3f) {
        EXPECT_GT(exact.normal.dot(bullet.normal), 0.97f) << ray;
    }
}

// Hand-made rays in the shape's frame (before its pose) with the exact answer where it is known.
struct RayCase {
    const char* name;
    int shape;
    btVector3 from, to;  // in the shape's frame
    bool hit;            // the exact answer
    float distance;      // when hit
    btVector3 normal;    // when hit, in the shape's frame
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveRayCaseTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PrimitiveRayCaseTest, ExactAndAsBulletSeesIt) {
    const RayCase& c = GetParam();
    std::unique_ptr<btCollisionShape> shape = MakeShape(c.shape);
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned and placed" : "at the origin");
        btTransform pose = Pose(turned);
        btVector3 from = pose * c.from, to = pose * c.to;
        Answer exact = ExactRay(*shape, pose, from, to);
        ASSERT_EQ(exact.hit, c.hit);
        if (c.hit) {
            float tolerance = turned ? 2e-3f : 1e-5f * std::max(1.0f, c.distance);
            EXPECT_NEAR(exact.distance, c.distance, std::max(tolerance, 1e-7f * c.distance * 20));
            btVector3 n = pose.getBasis() * c.normal;
            EXPECT_GT(exact.normal.dot(n), 0.9999f);
        }
        ExpectSameHit(*shape, pose, exact, BulletRay(*shape, pose, from, to), from, to, c.name);
    }
}

// Shapes: 0 box half extents 0.5 x 1 x 1.5; 1 sphere radius 0.6; 2 capsule along Y, radius 0.4, caps at
// y = +-0.6; 3 along X, radius 0.3, caps at x = +-1; 4 along Z, radius 0.5, caps at z = +-0.25; 5 the box
// scaled to 1 x 0.5 x 1.5; 6 the Y capsule scaled to radius 0.6, caps at +-1.2; 7 sphere radius 0.9.
INSTANTIATE_TEST_SUITE_P(
    Rays, PrimitiveRayCaseTest,
    ::testing::Values(
        RayCase{"BoxFace", 0, {3, 0.2f, 0.3f}, {-3, 0.2f, 0.3f}, true, 2.5f, {1, 0, 0}},
        RayCase{"BoxFaceFromBelow", 0, {0.1f, -4, 0.5f}, {0.1f, 4, 0.5f}, true, 3.0f, {0, -1, 0}},
        RayCase{"BoxSlanting", 0, {0.3f, 0.2f, 4}, {0.3f, -0.8f, -2}, true, 2.5f * std::sqrt(37.0f) / 6.0f, {0, 0, 1}},
        RayCase{"BoxFromInside", 0, {0.2f, 0.5f, 1.0f}, {4, 0.5f, 1.0f}, false, 0, {}},
        RayCase{"BoxParallelOutside", 0, {-3, 1.1f, 0}, {3, 1.1f, 0}, false, 0, {}},
        RayCase{"BoxParallelInsideSlab", 0, {-3, 0.9f, 1.4f}, {3, 0.9f, 1.4f}, true, 2.5f, {-1, 0, 0}},
        RayCase{"BoxEndsShort", 0, {3, 0, 0}, {0.6f, 0, 0}, false, 0, {}},
        RayCase{"BoxMissesBeside", 0, {3, 0, 1.7f}, {-3, 0, 1.7f}, false, 0, {}},
        RayCase{"BoxPointingAway", 0, {3, 0, 0}, {6, 0, 0}, false, 0, {}},
        RayCase{"BoxZeroLength", 0, {3, 0, 0}, {3, 0, 0}, false, 0, {}},
        RayCase{"BoxZeroLengthInside", 0, {0, 0, 0}, {0, 0, 0}, false, 0, {}},
        RayCase{"BoxVeryLong", 0, {-50000, 0.1f, 0.2f}, {50000, 0.1f, 0.2f}, true, 49999.5f, {-1, 0, 0}},
        RayCase{"SphereCentreOn", 1, {0, 0, -3}, {0, 0, 3}, true, 2.4f, {0, 0, -1}},
        RayCase{"SphereOffCentre",
                1,
                {0.3f, 2, 0},
                {0.3f, -2, 0},
                true,
                2 - std::sqrt(0.36f - 0.09f),
                {0.5f, std::sqrt(0.75f), 0}},
        RayCase{"SphereMissesBeside", 1, {0.65f, 2, 0}, {0.65f, -2, 0}, false, 0, {}},
        RayCase{"SphereFromInside", 1, {0.1f, 0.2f, 0}, {3, 3, 3}, false, 0, {}},
        RayCase{"SphereVeryLong", 1, {0, -40000, 0}, {0, 60000, 0}, true, 39999.4f, {0, -1, 0}},
        RayCase{"CapsuleYSide", 2, {2, 0.3f, 0}, {-2, 0.3f, 0}, true, 1.6f, {1, 0, 0}},
        RayCase{"CapsuleYCap", 2, {0, 3, 0}, {0, -3, 0}, true, 2.0f, {0, 1, 0}},
        RayCase{"CapsuleYCapOffAxis",
                2,
                {0.2f, 3, 0},
                {0.2f, -3, 0},
                true,
                3 - 0.6f - std::sqrt(0.12f),
                {0.5f, std::sqrt(0.75f), 0}},
        RayCase{"CapsuleYAlongAxisOutside", 2, {0.45f, 3, 0}, {0.45f, -3, 0}, false, 0, {}},
        RayCase{"CapsuleYFromInsideCap", 2, {0, 0.8f, 0.1f}, {3, 0.8f, 0.1f}, false, 0, {}},
        RayCase{"CapsuleYEndsShort", 2, {2, 0, 0}, {0.45f, 0, 0}, false, 0, {}},
        RayCase{"CapsuleXSide", 3, {0.5f, 0, 2}, {0.5f, 0, -2}, true, 1.7f, {0, 0, 1}},
        RayCase{"CapsuleXEnd", 3, {4, 0, 0}, {0, 0, 0}, true, 2.7f, {1, 0, 0}},
        RayCase{"CapsuleZSide", 4, {0, -2, 0.1f}, {0, 2, 0.1f}, true, 1.5f, {0, -1, 0}},
        RayCase{"CapsuleZEnd", 4, {0, 0, -3}, {0, 0, 3}, true, 2.25f, {0, 0, -1}},
        RayCase{"ScaledBoxFace", 5, {0, 3, 0.2f}, {0, -3, 0.2f}, true, 2.5f, {0, 1, 0}},
        RayCase{"ScaledBoxSide", 5, {-3, 0.1f, 0}, {3, 0.1f, 0}, true, 2.0f, {-1, 0, 0}},
        RayCase{"ScaledCapsuleSide", 6, {0, 1.0f, -3}, {0, 1.0f, 3}, true, 2.4f, {0, 0, -1}},
        RayCase{"ScaledCapsuleCap", 6, {0, -4, 0}, {0, 4, 0}, true, 2.2f, {0, -1, 0}},
        RayCase{"ScaledSphere", 7, {3, 0, 0}, {-3, 0, 0}, true, 2.1f, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Many rays from all around each shape towards points in and near it, turned and placed or not: where a
// ray is clear of grazing (the exact answer is the same for the ray moved 2 cm any way), Bullet agrees.
TEST(PrimitiveRayTest, AgreesWithBulletAllAround) {
    uint32_t seed = 2024;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int kind = 0; kind < kShapes; ++kind) {
        std::unique_ptr<btCollisionShape> shape = MakeShape(kind);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        for (bool turned : {false, true}) {
            btTransform pose = Pose(turned);
            int compared = 0, hits = 0, falseHits = 0;
            for (int r = 0; r < 400; ++r) {
                btVector3 dir(next(-1, 1), next(-1, 1), next(-1, 1));
                if (dir.length2() < 1e-4f) continue;
                btVector3 start = dir.normalized() * next(2.0f, 5.0f) * btMax(btScalar(1), hi.length());
                btVector3 aim(next(lo.x(), hi.x()) * 1.3f, next(lo.y(), hi.y()) * 1.3f, next(lo.z(), hi.z()) * 1.3f);
                btVector3 end = start + (aim - start) * next(0.5f, 2.0f);
                btVector3 from = pose * start, to = pose * end;
                Answer exact = ExactRay(*shape, pose, from, to);
                // Moved 2 cm along each axis, and 2 cm longer or shorter (Bullet also hits a shape the
                // ray ends within a centimetre of).
                btVector3 stretch = (to - from).normalized() * 0.02f;
                bool clear = ExactRay(*shape, pose, from, to + stretch).hit == exact.hit &&
                             ExactRay(*shape, pose, from, to - stretch).hit == exact.hit;
                for (int axis = 0; axis < 3 && clear; ++axis) {
                    for (float side : {-0.02f, 0.02f}) {
                        btVector3 shift(0, 0, 0);
                        shift[axis] = side;
                        if (ExactRay(*shape, pose, from + shift, to + shift).hit != exact.hit) clear = false;
                    }
                }
                if (!clear) continue;
                ++compared;
                hits += exact.hit;
                std::string what = kShapeNames[kind];
                what += turned ? " turned, ray " : ", ray ";
                what += std::to_string(r);
                ExpectSameHit(*shape, pose, exact, BulletRay(*shape, pose, from, to), from, to, what, &falseHits);
            }
            // The sample must hold both answers in number, or it shows nothing.
            EXPECT_GT(hits, 50) << kShapeNames[kind];
            EXPECT_GT(compared - hits, 50) << kShapeNames[kind];
            EXPECT_LE(falseHits, compared / 100) << kShapeNames[kind];
        }
    }
}

TEST(PrimitiveRayTest, OtherShapesAreLeftToBullet) {
    btCylinderShape cylinder(btVector3(1, 1, 1));
    btConvexHullShape hull;
    btCompoundShape compound;
    btScalar fraction;
    btVector3 normal;
    for (const btCollisionShape* shape :
         {static_cast<const btCollisionShape*>(&cylinder), static_cast<const btCollisionShape*>(&hull),
          static_cast<const btCollisionShape*>(&compound)}) {
        EXPECT_EQ(PrimitiveRay::Cast(*shape, btTransform::getIdentity(), btVector3(5, 0, 0), btVector3(-5, 0, 0),
                                     fraction, normal),
                  PrimitiveRay::Result::NotPrimitive);
    }
}

}  // namespace
