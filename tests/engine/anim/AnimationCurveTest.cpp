/*
 * Checks the curves that animated values come from: evaluation at, between and outside the keys,
 * wrap modes, key editing and reading from JSON. The expected numbers follow from cubic Hermite
 * segments, each shaped by the left key's outgoing and the right key's incoming tangent. The tests
 * share no state and need neither a world nor files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Mathf.h"

using namespace engine;

namespace {

struct CurveCase {
    const char* what;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenKeysAndOutside) {
    // 0 -> 10 over one second along a straight line, then eases (flat tangents) to 20 at 3 s.
    AnimationCurve curve({Keyframe(0, 0, 10, 10), Keyframe(1, 10, 10, 0), Keyframe(3, 20, 0, 0)});
    // The middle key arrives with slope 10 and leaves with slope 0, so the segments differ in
    // shape. At time 2 the eased one is at s = (2 - 1) / 2 = 0.5, where 3s^2 - 2s^3 = 0.5, hence
    // 15.
    const CurveCase cases[] = {
        {"first key", 0.0f, 0.0f},
        {"middle key", 1.0f, 10.0f},
        {"last key", 3.0f, 20.0f},
        {"on the straight segment", 0.25f, 2.5f},
        {"halfway along the eased segment", 2.0f, 15.0f},
        // Hermite with zero tangents at s = 0.25: 3s^2 - 2s^3 = 0.15625 of the way.
        {"quarter of the eased segment", 1.5f, 10.0f + 10.0f * 0.15625f},
        {"before the first key holds its value", -5.0f, 0.0f},
        {"after the last key holds its value", 99.0f, 20.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurveTest, HelpersAndDegenerateCurves) {
    // Rises by 1 over 2 seconds, so time 0.5 gives 0.25; past the last key it stays at 1.
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_NEAR(linear.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 1.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends, time 0.1 gives 0.03 - 0.002 = 0.028, and 0.9 mirrors it with 0.972.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end

    // A curve without keys evaluates to 0, and one with a single key to that key's value at any
    // time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-3.0f), 7.0f);

    // An infinite tangent holds the left key's value up to the next key.
    AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, Mathf::Infinity, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    // The jump falls exactly on the right key's time, not just after it.
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, WrapModesAndKeyEditing) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.SetPostWrapMode(WrapMode::Loop);
    // Time 1.25 is a quarter past the end: looping starts again at 0.25, while ping-pong walks
    // back from 1 to 0.75.
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-5f);
    curve.SetPostWrapMode(WrapMode::PingPong);
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);

    AnimationCurve keys;
    // AddKey returns the index at which the key landed, or -1 when its time is already taken.
    EXPECT_EQ(keys.AddKey(Keyframe(2, 2)), 0);
    EXPECT_EQ(keys.AddKey(Keyframe(1, 1)), 0);   // kept sorted
    EXPECT_EQ(keys.AddKey(Keyframe(1, 9)), -1);  // one key per time
    // Moving the key from time 1 to 3 carries it past the key at 2, so its index changes; callers
    // have to use the returned one.
    EXPECT_EQ(keys.MoveKey(0, Keyframe(3, 3)), 1);
    EXPECT_FLOAT_EQ(keys[1].time, 3.0f);
    keys.RemoveKey(0);
    EXPECT_EQ(keys.length(), 1);
}

TEST(AnimationCurveTest, ReadsJsonKeysWithEachInterpolation) {
    AnimationCurve c;
    std::string error;

    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [2, 4]]"), c, error)) << error;
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-5f);  // linear unless told otherwise

    ASSERT_TRUE(AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"interpolation": "constant", "keys": [[0, 1], [1, 2]]})"), c, error));
    // Constant interpolation holds the first value right up to the next key.
    EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 1.0f);

    ASSERT_TRUE(AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, [1, 1]],
                                  "postWrapMode": "loop"})"),
        c, error));
    // A straight line would give 0.25 here; the flat start with slope 1 at the second key gives
    // about 0.11.
    EXPECT_LT(c.Evaluate(0.25f), 0.25f);  // the first key's flat tangent was kept
    EXPECT_EQ(c.postWrapMode(), WrapMode::Loop);

    // In turn: not a curve, a key without a value, times running backwards, a time that is no
    // number, an unknown interpolation and a lone tangent.
    const char* broken[] = {
        R"("not a curve")",
        R"([[0]])",
        R"([[1, 0], [0, 1]])",
        R"([["a", 1]])",
        R"({"keys": [[0, 0]], "interpolation": "cubic"})",
        R"({"keys": [{"time": 0, "value": 1, "inTangent": 0}]})",
    };
    for (const char* text : broken) {
        // Emptied each round, so the message has to come from this parse and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
