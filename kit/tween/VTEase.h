#pragma once
// The kit's catalogue of easing curves: pure functions from progress (0 at the start of a motion, 1 at
// its end) to eased progress, and the lookup that turns an ease type or an authored keyframe curve
// into a callable. Inputs are never clamped: values outside 0..1 go through the same formula.
#include <cstdint>
#include <functional>

namespace engine {
class AnimationCurve;
}

namespace VTCore::Utils {

// Takes the progress, returns the eased progress. May hold a keyframe curve (see GetEase).
using EaseFunction = std::function<float(float)>;

class VTEase {
public:
    enum class Type : int32_t {
        LINEAR = 0,
        IN_SINE,
        OUT_SINE,
        IN_OUT_SINE,
        IN_BACK,
        OUT_BACK,
        IN_OUT_BACK,
        IN_QUAD,
        OUT_QUAD,
        IN_OUT_QUAD,
        IN_CUBIC,
        OUT_CUBIC,
        IN_OUT_CUBIC,
        IN_QUART,
        OUT_QUART,
        IN_OUT_QUART,
        IN_QUINT,
        OUT_QUINT,
        IN_OUT_QUINT,
        IN_EXPO,
        OUT_EXPO,
        IN_OUT_EXPO,
        IN_CIRC,
        OUT_CIRC,
        IN_OUT_CIRC,
        IN_ELASTIC,
        OUT_ELASTIC,
        IN_OUT_ELASTIC,
        IN_BOUNCE,
        OUT_BOUNCE,
        IN_OUT_BOUNCE,
    };

    VTEase() = default;

    // The function named for `type`; Linear for LINEAR and for any value outside 1..30.
    static EaseFunction GetEase(Type type);
    // Evaluates `curve` at the progress, reading the curve at every call so later edits show.
    // The curve must outlive the returned function. A null curve gives Linear.
    static EaseFunction GetEase(const engine::AnimationCurve* curve);
    // The plain function pointer behind GetEase(type), for callers that want no wrapper.
    static float (*GetEaseFunction(Type type))(float);

    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);

private:
    static constexpr float IN_BACK_C1 = 1.70158f;
    static constexpr float IN_BACK_C3 = 2.70158f;
    static constexpr float OUT_BACK_C1 = 1.70158f;
    static constexpr float OUT_BACK_C3 = 2.70158f;
    static constexpr float IN_OUT_BACK_C1 = 1.70158f;
    static constexpr float IN_OUT_BACK_C2 = 2.5949094f;  // IN_OUT_BACK_C1 * 1.525
    static constexpr float OUT_BOUNCE_N1 = 7.5625f;
    static constexpr float OUT_BOUNCE_D1 = 2.75f;
};

}  // namespace VTCore::Utils
