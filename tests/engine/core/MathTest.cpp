/*
 * Checks the engine's vector, quaternion, matrix and random number code against known results.
 * Rotations are compared by what they do to a vector or by the angle between them, with a small
 * tolerance for float rounding. The hierarchy test builds objects in a World, since a child's
 * world pose comes from its parent's transform. The random test reseeds one shared generator, so
 * the order of its draws matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Left-handed, Y up; Euler angles in degrees applied Z, then X, then Y.
TEST(MathTest, EulerConventionTable) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()}, {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},      {{0, 180, 0}, Vector3::right(), Vector3::left()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},  // X first, then Y: down stays down
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},    // Z first (up -> left), then Y (left -> forward)
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(MathTest, EulerAnglesRoundTripAndLookRotation) {
    const Vector3 angles[] = {{10, 20, 30}, {80, 200, 350}, {300, 45, 0}, {0, 0, 0}, {45, 270, 135}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        // The angles themselves may come back different, since several Euler triples name one
        // rotation, so the two rotations are compared instead.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // The last direction points almost straight down, nearly parallel to the Y axis, with a small
    // z left to give it a heading.
    for (Vector3 d : {Vector3(1, 2, 3), Vector3(-1, 0, 0), Vector3(0, -1, 0.001f)}) {
        ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized(), 1e-4f);
    }
    Quaternion q = Quaternion::FromToRotation(Vector3::up(), Vector3(1, 1, 0));
    ExpectNear(q * Vector3::up(), Vector3(1, 1, 0).normalized());
}

TEST(MathTest, MatricesAndTransformHierarchy) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6}, 1e-4f);

    World world;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The parent's 90 degree turn about Y maps the child's local +Z onto world +X, so 10 + 1 gives
    // 11.
    ExpectNear(child->transform()->position(), {11, 0, 0});
    ExpectNear(child->transform()->forward(), Vector3::right());
    // Re-parenting with worldPositionStays keeps the world pose.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {11, 0, 0});
    EXPECT_LT(Quaternion::Angle(child->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST(MathTest, SharedRandomIsReproducibleFromASeed) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(0, 10);
    // Reseeding must give the same draws in the same order: first the float, then the int.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 10), b);
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7) << "the upper bound of an int range is exclusive";
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its bound back, although the upper bound is otherwise left out.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
