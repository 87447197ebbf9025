/*
 * Checks the static functions of MathHelper with literal inputs and hand-worked results, grouped
 * into angles, vectors and range mapping, nearest-object search, circular motion and colours. Most
 * cases are pure calls with no state between them. The search and motion tests first build a
 * World, because they create game objects or depend on the frame time that World::Step sets. The
 * random colour test seeds the shared generator and checks bounds instead of exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "kit/tween/MathHelper.h"

using namespace engine;
using VTCore::Utils::MathHelper;

TEST(MathHelperTest, AngleHelpers) {
    struct Case {
        float in, expected;
    };
    // The result lies in the half-open range 0 to 360: 725 loses two turns and gives 5, -30 gains
    // one and gives 330, and 360 itself becomes 0.
    for (Case c : {Case{-30, 330}, Case{725, 5}, Case{0, 0}, Case{360, 0}, Case{-720, 0}, Case{359.5f, 359.5f}})
        EXPECT_NEAR(MathHelper::NormalizeAngle(c.in), c.expected, 1e-4f) << c.in;

    struct Clamp {
        float angle, min, max, expected;
    };
    // Limits may straddle zero while the angle is written as 0 to 360. 300 is the same direction
    // as -60, which is below -30, so it is cut to -30 but returned on the input's own turn as 330.
    // 350 is -10, within the limits, and comes back unchanged.
    for (Clamp c : {Clamp{350, -30, 30, 350}, Clamp{300, -30, 30, 330}, Clamp{10, -30, 30, 10}, Clamp{100, -30, 30, 30},
                    Clamp{-100, -30, 30, -30}, Clamp{45, 0, 90, 45}})
        EXPECT_FLOAT_EQ(MathHelper::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;

    // The z angle goes to the nearest multiple of the step: 44/90 is below one half and gives 0,
    // 46/90 is above it and gives 90, and 100/45 = 2.2 gives two steps of 45.
    EXPECT_EQ(MathHelper::RoundRotation2D(Quaternion::Euler(0, 0, 44), 90), Quaternion::identity());
    EXPECT_EQ(MathHelper::RoundRotation2D(Quaternion::Euler(0, 0, 46), 90), Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(MathHelper::RoundRotation2D(Quaternion::Euler(0, 0, 100), 45), Quaternion::Euler(0, 0, 90));

    // The angle is that of the line from the first point to the second, in degrees: (1,1) to (2,2)
    // runs along (1,1), hence 45, and (1,1) to (2,0) runs along (1,-1), hence -45.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween(Vector2(1, 1), Vector2(2, 2)), 45.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween(Vector2(1, 1), Vector2(2, 0)), -45.0f);
    // The 3D form measures in x-y but takes its sign from z.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D(Vector3(0, 0, 1), Vector3(0, 1, 0)), -90.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D(Vector3(0, 0, 0), Vector3(0, 1, 1)), 90.0f);
    // Unlike AngleBetween, these return radians, with the centre as the first argument. The 3D
    // form works in x-z, so the centre's height of 5 has no effect.
    EXPECT_NEAR(MathHelper::AngleOnCircle(Vector2(1, 1), Vector2(1, 2)), Mathf::PI / 2, 1e-6f);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D(Vector3(0, 5, 0), Vector3(0, 0, -1)), -Mathf::PI / 2, 1e-6f);
}

TEST(MathHelperTest, RoundRotationBreaksTiesUpwards) {
    // Pick a z angle whose Euler round trip is exact so the tie really is a tie.
    Quaternion q = Quaternion::Euler(0, 0, 45);
    // 45 degrees may come back from the quaternion slightly off. The expected value is therefore
    // chosen from the angle read back: exactly 45 or more must give 90, anything less must give 0.
    float z = q.eulerAngles().z;
    Quaternion rounded = MathHelper::RoundRotation2D(q, 90);
    if (z == 45.0f)
        EXPECT_EQ(rounded, Quaternion::Euler(0, 0, 90));
    else
        EXPECT_EQ(rounded, Quaternion::Euler(0, 0, z < 45.0f ? 0.0f : 90.0f)) << z;
}

TEST(MathHelperTest, VectorAndMappingHelpers) {
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 0, 0}), Vector3(0, -1, 0));
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 0, 0}, false), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(15, 0, 10, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(-5, 0, 10, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(15, 0, 10, 0, 1), 1.5f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(2, 0, 4, 10, 20), 15.0f);
    EXPECT_EQ(MathHelper::LongPower(3, 0), 1);
    EXPECT_EQ(MathHelper::LongPower(-2, 5), -32);
    EXPECT_EQ(MathHelper::LongPower(10, 18), 1000000000000000000LL);
    EXPECT_EQ(MathHelper::Abs(Vector3(-1, 2, -3)), Vector3(1, 2, 3));
    // The offset is (0, 3, 4) with length 5, so the unit direction is (0, 0.6, 0.8).
    EXPECT_EQ(MathHelper::DirectionTo({1, 1, 1}, {1, 4, 5}), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(MathHelper::DirectionTo({1, 1, 1}, {1, 1, 1}), Vector3::zero()) << "no NaN for coincident points";
    EXPECT_EQ(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90), Vector3(0, 1, 0));
    // Zero rotation means facing down the negative y axis, so a target straight below needs no
    // turn.
    EXPECT_EQ(MathHelper::LookAt2D({0, 0, 0}, {0, -1, 0}), Quaternion::identity());
    // The circle has radius 1 and lies in x-z; the centre's y of 7 is dropped, not carried over.
    EXPECT_EQ(MathHelper::PointOnCircle3D({1, 7, 1}, 0), Vector3(2, 0, 1));
    // The two angles add up: a quarter turn plus a quarter turn ends at half a turn, (-1, 0, 0).
    EXPECT_EQ(MathHelper::MoveInCircleByAngle3D({0, 0, 0}, Mathf::PI / 2, Mathf::PI / 2), Vector3(-1, 0, 0));
    EXPECT_EQ(MathHelper::RotateByAngle({0, 3, 2}, -Mathf::PI / 2), Vector3(1, 0, 0));
    // Length 5 cut to 2 scales by 0.4 and keeps the direction. A vector exactly at the limit stays
    // as it is.
    EXPECT_EQ(MathHelper::LimitMagnitude({3, 4, 0}, 2), Vector3(1.2f, 1.6f, 0));
    EXPECT_EQ(MathHelper::LimitMagnitude({3, 4, 0}, 5), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(5, 2, 8, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(100, 2, 8, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(-1, 2, 8, 10, 20), 10.0f);
    // Equal keys make the range zero wide, where a plain division could yield NaN. Only the
    // absence of NaN is fixed here, not the value returned.
    EXPECT_FALSE(std::isnan(MathHelper::KeyInterpolate(3, 2, 2, 0, 1))) << "empty key range";
}

TEST(MathHelperTest, ClosestObjectAndPoint) {
    World world;
    auto at = [](Vector3 p) {
        Transform* t = GameObject::Create()->transform();
        t->SetPosition(p);
        return t;
    };
    Transform* a = at({5, 0, 0});
    Transform* b = at({-3, 0, 0});
    Transform* tie = at({3, 0, 0});
    // The null entry sits between valid ones, so the search has to skip it and carry on. b and tie
    // are both 3 away from the origin, which makes the order of the list decide.
    std::vector<Transform*> objects{a, nullptr, b, tie};
    EXPECT_EQ(MathHelper::GetClosest(Vector3::zero(), objects), b) << "first of equals wins";
    EXPECT_EQ(MathHelper::GetClosest(Vector3::zero(), objects, 3.0f), nullptr) << "strictly nearer than the limit";
    EXPECT_EQ(MathHelper::GetClosest(Vector3::zero(), objects, 3.5f), b);
    EXPECT_EQ(MathHelper::GetClosest(Vector3::zero(), std::vector<Transform*>{}), nullptr);

    EXPECT_EQ(MathHelper::GetClosest(Vector3(1, 1, 0), std::vector<Vector3>{{0, 0, 0}, {2, 2, 0}, {1, 3, 0}}),
              Vector3(0, 0, 0));
    // With no points to choose from, the result is a vector of infinities, which a caller can tell
    // apart from a real position.
    Vector3 none = MathHelper::GetClosest(Vector3::zero(), std::vector<Vector3>{});
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && std::isinf(none.y) && std::isinf(none.z));
}

TEST(MathHelperTest, MoveInCircleAdvancesByTheFrameTime) {
    World world;
    // MoveInCircle multiplies its speed by the frame time: 0.25 s at 2 PI radians a second is
    // PI/2. From angle 0 on a radius of 2 around (1, 1) that ends at (1, 3), or at (1, -1) when
    // the last argument reverses the direction.
    world.Step(0.25f);
    Vector3 ccw = MathHelper::MoveInCircle({1, 1, 0}, 2, 0, Mathf::PI * 2);  // a quarter turn this frame
    EXPECT_EQ(ccw, Vector3(1, 3, 0));
    EXPECT_EQ(MathHelper::MoveInCircle({1, 1, 0}, 2, 0, Mathf::PI * 2, true), Vector3(1, -1, 0));
}

TEST(MathHelperTest, Colours) {
    // Three and four digit forms double each digit, so A becomes AA = 170 and 8 becomes 88 = 136.
    // Colour names ignore case. Text that can't be parsed, including a leading hash sign, gives a
    // fully transparent black instead of an error.
    struct Case {
        const char* hex;
        Color expected;
    } cases[] = {
        {"FF0000", {1, 0, 0, 1}},
        {"00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"F0A", {1, 0, 170 / 255.0f, 1}},
        {"F0A8", {1, 0, 170 / 255.0f, 136 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"Orange", {1, 165 / 255.0f, 0, 1}},
        {"12345", {0, 0, 0, 0}},
        {"GG0000", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"#FF0000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Color got = MathHelper::HexToColor(c.hex);
        EXPECT_TRUE(MathHelper::AreColoursEqual(got, c.expected, 1e-4f)) << c.hex;
    }
    // 0.5 * 255 = 127.5 is rounded up to 128, hex 80. Alpha is written even when it is 1.
    EXPECT_EQ(MathHelper::ColorToHex({1, 0, 0.5f, 1}), "FF0080FF");
    EXPECT_EQ(MathHelper::ColorToHex({2, -1, 0, 0}), "FF000000") << "channels outside 0..1 are cut";
    EXPECT_EQ(MathHelper::ColorToHex(MathHelper::HexToColor("12AB34CD")), "12AB34CD");

    EXPECT_FALSE(MathHelper::AreColoursEqual({0.5f, 0, 0, 1}, {0.75f, 0, 0, 1}, 0.25f))
        << "difference equal to tolerance";
    EXPECT_TRUE(MathHelper::AreColoursEqual({0.5f, 0, 0, 1}, {0.51f, 0, 0, 1}));
    EXPECT_FALSE(MathHelper::AreColoursEqual({0, 0, 0, 1}, {0, 0, 0, 0.9f}));

    // A fixed seed makes the 50 colours the same on each run, so a failure can be repeated.
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        Color c = MathHelper::MakeRandomColour();
        // The largest channel is the brightness, and the spread divided by it is the saturation.
        // The small margins on the bounds absorb float rounding.
        float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GE(hi, 0.8f - 1e-6f);
        EXPECT_LE(hi, 1.0f + 1e-6f);
        EXPECT_GE((hi - lo) / hi, 0.5f - 1e-5f) << "saturation";
        EXPECT_LE((hi - lo) / hi, 0.8f + 1e-5f);
        EXPECT_EQ(c.a, 1.0f);
    }
}
