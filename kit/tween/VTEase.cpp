/*
 * Maps motion progress to eased progress with stateless formulas. GetEaseFunction picks a formula
 * by type, and the two GetEase overloads wrap either that pointer or a keyframe curve in one
 * callable type, so callers can treat both alike. Within a family, the OUT curve is the IN curve
 * turned around, 1 - f(1 - x), and the IN_OUT curve joins a half-size copy of each at x = 0.5.
 * Back, elastic and bounce are not monotonic: back and elastic also leave the 0..1 range on the
 * way, so results must not be assumed to lie inside it.
 */
#include "kit/tween/VTEase.h"

#include <cmath>

#include "engine/anim/AnimationCurve.h"

namespace VTCore::Utils {

namespace {
constexpr float PI = 3.1415927f;
constexpr float C4 = 2.0943952f;  // 2π/3
constexpr float C5 = 1.3962635f;  // 2π/4.5

float Pow2(float y) { return std::exp2(y); }
}  // namespace

// A new Type needs its own case here, or it silently plays as Linear through the default branch.
float (*VTEase::GetEaseFunction(Type type))(float) {
    switch (type) {
        case Type::IN_SINE:
            return &EaseInSine;
        case Type::OUT_SINE:
            return &EaseOutSine;
        case Type::IN_OUT_SINE:
            return &EaseInOutSine;
        case Type::IN_BACK:
            return &EaseInBack;
        case Type::OUT_BACK:
            return &EaseOutBack;
        case Type::IN_OUT_BACK:
            return &EaseInOutBack;
        case Type::IN_QUAD:
            return &EaseInQuad;
        case Type::OUT_QUAD:
            return &EaseOutQuad;
        case Type::IN_OUT_QUAD:
            return &EaseInOutQuad;
        case Type::IN_CUBIC:
            return &EaseInCubic;
        case Type::OUT_CUBIC:
            return &EaseOutCubic;
        case Type::IN_OUT_CUBIC:
            return &EaseInOutCubic;
        case Type::IN_QUART:
            return &EaseInQuart;
        case Type::OUT_QUART:
            return &EaseOutQuart;
        case Type::IN_OUT_QUART:
            return &EaseInOutQuart;
        case Type::IN_QUINT:
            return &EaseInQuint;
        case Type::OUT_QUINT:
            return &EaseOutQuint;
        case Type::IN_OUT_QUINT:
            return &EaseInOutQuint;
        case Type::IN_EXPO:
            return &EaseInExpo;
        case Type::OUT_EXPO:
            return &EaseOutExpo;
        case Type::IN_OUT_EXPO:
            return &EaseInOutExpo;
        case Type::IN_CIRC:
            return &EaseInCirc;
        case Type::OUT_CIRC:
            return &EaseOutCirc;
        case Type::IN_OUT_CIRC:
            return &EaseInOutCirc;
        case Type::IN_ELASTIC:
            return &EaseInElastic;
        case Type::OUT_ELASTIC:
            return &EaseOutElastic;
        case Type::IN_OUT_ELASTIC:
            return &EaseInOutElastic;
        case Type::IN_BOUNCE:
            return &EaseInBounce;
        case Type::OUT_BOUNCE:
            return &EaseOutBounce;
        case Type::IN_OUT_BOUNCE:
            return &EaseInOutBounce;
        default:
            return &Linear;
    }
}

EaseFunction VTEase::GetEase(Type type) { return EaseFunction(GetEaseFunction(type)); }

EaseFunction VTEase::GetEase(const engine::AnimationCurve* curve) {
    if (!curve) return EaseFunction(&Linear);
    // Only the pointer is captured, so copies of the returned function all read the same curve
    // object.
    return [curve](float t) { return curve->Evaluate(t); };
}

float VTEase::Linear(float x) { return x; }

float VTEase::EaseInSine(float x) { return 1.0f - std::cos(x * PI / 2.0f); }
float VTEase::EaseOutSine(float x) { return std::sin(x * PI / 2.0f); }
// Half a cosine wave, flipped and scaled to 0..1: x = 0.25 gives -(0.707 - 1) / 2, about 0.146.
float VTEase::EaseInOutSine(float x) { return -(std::cos(PI * x) - 1.0f) / 2.0f; }

// The two constants must differ by exactly 1 for the curve to end at 1. The squared term wins
// early on and pulls the value below zero: x = 0.5 gives 0.338 - 0.425, about -0.088.
float VTEase::EaseInBack(float x) { return IN_BACK_C3 * x * x * x - IN_BACK_C1 * x * x; }
// Here u runs from -1 to 0, which puts the swing past the target instead: x = 0.5 gives about
// 1.088.
float VTEase::EaseOutBack(float x) {
    float u = x - 1.0f;
    return 1.0f + OUT_BACK_C3 * u * u * u + OUT_BACK_C1 * u * u;
}
// The variable a runs 0..1 in the first half and -1..0 in the second. The halves meet at 0.5 for
// any c2, because a = -1 leaves (-1 + 2) / 2. At x = 0.25 the result is about -0.1.
float VTEase::EaseInOutBack(float x) {
    const float c2 = IN_OUT_BACK_C2;
    if (x < 0.5f) {
        float a = 2.0f * x;
        return a * a * ((c2 + 1.0f) * a - c2) / 2.0f;
    }
    float a = 2.0f * x - 2.0f;
    return (a * a * ((c2 + 1.0f) * a + c2) + 2.0f) / 2.0f;
}

float VTEase::EaseInQuad(float x) { return x * x; }
float VTEase::EaseOutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
// The power curves share this layout. The first half needs the factor 2^(n-1) to reach 0.5 at the
// middle (2 here, then 4, 8 and 16 for cubic, quart and quint), while in the second half a falls
// from 1 to 0. For example, x = 0.75 gives a = 0.5 and 1 - 0.125 = 0.875.
float VTEase::EaseInOutQuad(float x) {
    if (x < 0.5f) return 2.0f * x * x;
    float a = 2.0f - 2.0f * x;
    return 1.0f - a * a / 2.0f;
}

float VTEase::EaseInCubic(float x) { return x * x * x; }
float VTEase::EaseOutCubic(float x) {
    float a = 1.0f - x;
    return 1.0f - a * a * a;
}
float VTEase::EaseInOutCubic(float x) {
    if (x < 0.5f) return 4.0f * x * x * x;
    float a = 2.0f - 2.0f * x;
    return 1.0f - a * a * a / 2.0f;
}

float VTEase::EaseInQuart(float x) { return x * x * x * x; }
float VTEase::EaseOutQuart(float x) {
    float a = 1.0f - x;
    return 1.0f - a * a * a * a;
}
float VTEase::EaseInOutQuart(float x) {
    if (x < 0.5f) return 8.0f * x * x * x * x;
    float a = 2.0f - 2.0f * x;
    return 1.0f - a * a * a * a / 2.0f;
}

float VTEase::EaseInQuint(float x) { return x * x * x * x * x; }
float VTEase::EaseOutQuint(float x) {
    float a = 1.0f - x;
    return 1.0f - a * a * a * a * a;
}
float VTEase::EaseInOutQuint(float x) {
    if (x < 0.5f) return 16.0f * x * x * x * x * x;
    float a = 2.0f - 2.0f * x;
    return 1.0f - a * a * a * a * a / 2.0f;
}

// The power never reaches zero: at x = 0 it would give 2^-10, about 0.001, so the start is pinned
// by an exact comparison. EaseOutExpo pins its end for the same reason.
float VTEase::EaseInExpo(float x) { return x == 0.0f ? 0.0f : Pow2(10.0f * x - 10.0f); }
float VTEase::EaseOutExpo(float x) { return x == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * x); }
float VTEase::EaseInOutExpo(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // Both halves give 0.5 at the middle, where the exponent is 0 and the power is 1.
    if (x < 0.5f) return Pow2(20.0f * x - 10.0f) / 2.0f;
    return (2.0f - Pow2(-20.0f * x + 10.0f)) / 2.0f;
}

// A quarter circle: x = 0.6 gives 1 - 0.8 = 0.2. Past x = 1 the root is taken of a negative number
// and the result is NaN. EaseOutCirc has the same limit below 0.
float VTEase::EaseInCirc(float x) { return 1.0f - std::sqrt(1.0f - x * x); }
float VTEase::EaseOutCirc(float x) { return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f)); }
float VTEase::EaseInOutCirc(float x) {
    if (x < 0.5f) {
        float a = 2.0f * x;
        return (1.0f - std::sqrt(1.0f - a * a)) / 2.0f;
    }
    float a = 2.0f - 2.0f * x;
    return (std::sqrt(1.0f - a * a) + 1.0f) / 2.0f;
}

// A sine wave with a period of 0.3 in x, under an exponential that grows to 1. It swings well
// below zero before the end: x = 0.85 gives about -0.35. The formula alone would start near
// -0.0005, hence the exact end values.
float VTEase::EaseInElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return -Pow2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * C4);
}
float VTEase::EaseOutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The swing now decays around 1, with an early peak of about 1.35 at x = 0.15.
    return Pow2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * C4) + 1.0f;
}
float VTEase::EaseInOutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The 11.125 phase makes the sine -1 at x = 0.5, so both halves meet at 0.5. Changing it or C5
    // alone would open a jump there.
    if (x < 0.5f) return -(Pow2(20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * C5)) / 2.0f;
    return Pow2(-20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * C5) / 2.0f + 1.0f;
}

float VTEase::EaseInBounce(float x) { return 1.0f - EaseOutBounce(1.0f - x); }
// Four arcs of the same parabola, each centred on its own u = 0 and raised so that neighbours meet
// at 1. This works because k equals d * d: the first arc reaches 1 at x = 1/d, about 0.364. At x =
// 0.5 the second arc gives 0.0156 + 0.75, about 0.766.
float VTEase::EaseOutBounce(float x) {
    const float k = OUT_BOUNCE_N1;
    const float d = OUT_BOUNCE_D1;
    if (x < 1.0f / d) return k * x * x;
    if (x < 2.0f / d) {
        float u = x - 1.5f / d;
        return k * u * u + 0.75f;
    }
    // This breakpoint has always been compared in double precision; keep it so results match.
    if (static_cast<double>(x) < 0.9090909090909091) {
        float u = x - 2.25f / d;
        return k * u * u + 0.9375f;
    }
    // The last arc is lowest at x = 2.625/d, about 0.955, and is back at 1 when x = 1.
    float u = x - 2.625f / d;
    return k * u * u + 0.984375f;
}
// Each half replays the bounce at double speed and half height: x = 0.25 gives (1 - 0.766) / 2,
// about 0.117.
float VTEase::EaseInOutBounce(float x) {
    if (x < 0.5f) return (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f;
    return (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace VTCore::Utils
