/*
 * Checks the easing functions of VTEase and the lookup that maps a Type to its function. One
 * table, kCurves, pairs each tested Type with its function and a name for failure messages; the
 * end point test and the lookup test both walk it. The remaining tests pin down single values,
 * overshoot, inputs outside 0 to 1, the joints of the bounce curve and the fallback to Linear.
 * Nothing is shared between tests except that constant table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/tween/VTEase.h"

using VTCore::Utils::VTEase;
using Type = VTEase::Type;

namespace {

// One row ties an enum member to the function it must select; the name only labels failures.
struct Curve {
    Type type;
    float (*fn)(float);
    const char* name;
};

// A new curve needs a row here, and the count asserted in the first test has to grow with it.
const Curve kCurves[] = {
    {Type::LINEAR, &VTEase::Linear, "Linear"},
    {Type::IN_SINE, &VTEase::EaseInSine, "EaseInSine"},
    {Type::OUT_SINE, &VTEase::EaseOutSine, "EaseOutSine"},
    {Type::IN_OUT_SINE, &VTEase::EaseInOutSine, "EaseInOutSine"},
    {Type::IN_BACK, &VTEase::EaseInBack, "EaseInBack"},
    {Type::OUT_BACK, &VTEase::EaseOutBack, "EaseOutBack"},
    {Type::IN_OUT_BACK, &VTEase::EaseInOutBack, "EaseInOutBack"},
    {Type::IN_QUAD, &VTEase::EaseInQuad, "EaseInQuad"},
    {Type::OUT_QUAD, &VTEase::EaseOutQuad, "EaseOutQuad"},
    {Type::IN_OUT_QUAD, &VTEase::EaseInOutQuad, "EaseInOutQuad"},
    {Type::IN_CUBIC, &VTEase::EaseInCubic, "EaseInCubic"},
    {Type::OUT_CUBIC, &VTEase::EaseOutCubic, "EaseOutCubic"},
    {Type::IN_OUT_CUBIC, &VTEase::EaseInOutCubic, "EaseInOutCubic"},
    {Type::IN_QUART, &VTEase::EaseInQuart, "EaseInQuart"},
    {Type::OUT_QUART, &VTEase::EaseOutQuart, "EaseOutQuart"},
    {Type::IN_OUT_QUART, &VTEase::EaseInOutQuart, "EaseInOutQuart"},
    {Type::IN_QUINT, &VTEase::EaseInQuint, "EaseInQuint"},
    {Type::OUT_QUINT, &VTEase::EaseOutQuint, "EaseOutQuint"},
    {Type::IN_OUT_QUINT, &VTEase::EaseInOutQuint, "EaseInOutQuint"},
    {Type::IN_EXPO, &VTEase::EaseInExpo, "EaseInExpo"},
    {Type::OUT_EXPO, &VTEase::EaseOutExpo, "EaseOutExpo"},
    {Type::IN_OUT_EXPO, &VTEase::EaseInOutExpo, "EaseInOutExpo"},
    {Type::IN_CIRC, &VTEase::EaseInCirc, "EaseInCirc"},
    {Type::OUT_CIRC, &VTEase::EaseOutCirc, "EaseOutCirc"},
    {Type::IN_OUT_CIRC, &VTEase::EaseInOutCirc, "EaseInOutCirc"},
    {Type::IN_ELASTIC, &VTEase::EaseInElastic, "EaseInElastic"},
    {Type::OUT_ELASTIC, &VTEase::EaseOutElastic, "EaseOutElastic"},
    {Type::IN_OUT_ELASTIC, &VTEase::EaseInOutElastic, "EaseInOutElastic"},
    {Type::IN_BOUNCE, &VTEase::EaseInBounce, "EaseInBounce"},
    {Type::OUT_BOUNCE, &VTEase::EaseOutBounce, "EaseOutBounce"},
    {Type::IN_OUT_BOUNCE, &VTEase::EaseInOutBounce, "EaseInOutBounce"},
};

// Highest (or lowest) value of f over [0, 1] sampled finely, with where it occurs.
std::pair<float, float> Extreme(float (*f)(float), bool highest) {
    // Starts from f(0) and replaces it only on a strict improvement, so of equal extremes the
    // first position is reported.
    float best = f(0.0f), at = 0.0f;
    // x is computed from the integer index instead of by adding up a step, so no rounding error
    // builds up and the last sample is exactly 1. The position found is accurate to about 0.0001.
    for (int i = 1; i <= 10000; ++i) {
        float x = i / 10000.0f, v = f(x);
        if (highest ? v > best : v < best) best = v, at = x;
    }
    return {best, at};
}

}  // namespace

TEST(VTEaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Guards against a row being dropped from the table, which would otherwise silently shrink
    // what the loops cover.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (const Curve& c : kCurves) {
        EXPECT_NEAR(c.fn(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.fn(1.0f), 1.0f, 1e-6f) << c.name;
    }
    // The special cases make these exact, not just close.
    for (auto f : {&VTEase::EaseInExpo, &VTEase::EaseInOutExpo, &VTEase::EaseInElastic, &VTEase::EaseOutElastic,
                   &VTEase::EaseInOutElastic}) {
        // The exponential formula alone misses its end: 2^(10x - 10) at x = 0 is 1/1024, not 0.
        // Exact equality therefore fails if a special case is removed.
        EXPECT_EQ(f(0.0f), 0.0f);
        EXPECT_EQ(f(1.0f), 1.0f);
    }
    EXPECT_EQ(VTEase::EaseOutExpo(1.0f), 1.0f);
}

TEST(VTEaseTest, ValuesInsideTheRangeMatchTheFormulas) {
    // Some of the sums: EaseInOutQuad at 0.25 is 2 * 0.0625 = 0.125, and EaseInExpo at 0.5 is 2^-5
    // = 0.03125. EaseInBounce at 0.5 is 1 - 0.765625 = 0.234375, and EaseInOutBounce at 0.25 is
    // half of that.
    struct Case {
        float (*fn)(float);
        float x, expected;
    } cases[] = {
        {&VTEase::EaseInSine, 0.5f, 0.29289322f},      {&VTEase::EaseInOutQuad, 0.25f, 0.125f},
        {&VTEase::EaseInOutQuad, 0.75f, 0.875f},       {&VTEase::EaseInOutCubic, 0.75f, 0.9375f},
        {&VTEase::EaseInExpo, 0.5f, 0.03125f},         {&VTEase::EaseInOutExpo, 0.25f, 0.015625f},
        {&VTEase::EaseOutElastic, 0.1f, 1.25f},        {&VTEase::EaseInOutElastic, 0.25f, 0.0119694f},
        {&VTEase::EaseInOutBack, 0.25f, -0.0996818f},  {&VTEase::EaseInOutCirc, 0.25f, 0.0669873f},
        {&VTEase::EaseOutBounce, 0.5f, 0.765625f},     {&VTEase::EaseInBounce, 0.5f, 0.234375f},
        {&VTEase::EaseInOutBounce, 0.25f, 0.1171875f}, {&VTEase::EaseOutQuint, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.x), c.expected, 2e-6f) << "x = " << c.x;
}

TEST(VTEaseTest, OvershootsAreNotClamped) {
    // Back and elastic curves must leave the 0 to 1 range on their way. The in and out forms of
    // back mirror each other: a peak of 1.1 at 0.58 matches a dip of -0.1 at 0.42.
    auto [outBackPeak, outBackAt] = Extreme(&VTEase::EaseOutBack, true);
    EXPECT_NEAR(outBackPeak, 1.1f, 0.01f);
    EXPECT_NEAR(outBackAt, 0.58f, 0.01f);
    auto [inBackDip, inBackAt] = Extreme(&VTEase::EaseInBack, false);
    EXPECT_NEAR(inBackDip, -0.1f, 0.01f);
    EXPECT_NEAR(inBackAt, 0.42f, 0.01f);
    auto [elasticPeak, elasticAt] = Extreme(&VTEase::EaseOutElastic, true);
    EXPECT_NEAR(elasticPeak, 1.373f, 0.001f);
    EXPECT_NEAR(elasticAt, 0.135f, 0.005f);
}

TEST(VTEaseTest, InputsOutsideTheRangeGoThroughTheSameFormula) {
    // The input isn't clamped either: 1 - (1 - 1.2)^2 = 0.96, so an out curve falls back again
    // after 1, while the in curve goes on to 1.2^2 = 1.44.
    EXPECT_NEAR(VTEase::EaseOutQuad(1.2f), 0.96f, 1e-6f);
    EXPECT_NEAR(VTEase::EaseInQuad(1.2f), 1.44f, 1e-6f);
    EXPECT_NEAR(VTEase::EaseInCubic(-0.5f), -0.125f, 1e-6f);
    EXPECT_EQ(VTEase::Linear(-3.0f), -3.0f);
}

TEST(VTEaseTest, OutBounceIsContinuousAtItsBreakpoints) {
    const float d = 2.75f;
    for (float edge : {1.0f / d, 2.0f / d, 2.5f / d}) {
        // The neighbouring floats on both sides of the edge land in different branches of the
        // piecewise formula, so a jump between two arcs would show up as a difference.
        float below = std::nextafter(edge, 0.0f), above = std::nextafter(edge, 2.0f);
        EXPECT_NEAR(VTEase::EaseOutBounce(below), VTEase::EaseOutBounce(above), 1e-5f) << edge;
    }
    // At 1/d the first arc ends at 1 and the second arc starts at 1.
    EXPECT_NEAR(VTEase::EaseOutBounce(1.0f / d), 1.0f, 1e-6f);
}

TEST(VTEaseTest, GetEaseReturnsTheFunctionOfEachMember) {
    for (const Curve& c : kCurves) {
        // GetEaseFunction gives a plain function pointer that can be compared directly; the
        // callable from GetEase is compared by its result at a sample point.
        EXPECT_EQ(VTEase::GetEaseFunction(c.type), c.fn) << c.name;
        EXPECT_EQ(VTEase::GetEase(c.type)(0.3f), c.fn(0.3f)) << c.name;
    }
}

TEST(VTEaseTest, GetEaseFallsBackToLinear) {
    // 31 equals the number of rows in kCurves; the others cover negative and far-off values, such
    // as a number cast from stored data.
    for (int value : {31, -1, 1000, INT32_MIN}) {
        auto type = static_cast<Type>(value);
        EXPECT_EQ(VTEase::GetEaseFunction(type), &VTEase::Linear) << value;
        EXPECT_EQ(VTEase::GetEase(type)(0.7f), 0.7f) << value;
    }
    // A null argument selects an overload other than the one taking a Type, and it too must yield
    // a callable that returns its input.
    EXPECT_EQ(VTEase::GetEase(nullptr)(0.25f), 0.25f);
    EXPECT_EQ(VTEase::GetEase(nullptr)(1.5f), 1.5f) << "linear is not clamped either";
}
