#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time, with the slopes (value per second) the curve
// leaves the key with (outTangent) and arrives at it with (inTangent). An infinite tangent makes
// the segment on that side hold the left key's value (a step).
struct Keyframe {
    float time = 0.0f;        // seconds (or any unit the curve's user chooses)
    float value = 0.0f;       // value of the curve at `time`
    float inTangent = 0.0f;   // slope arriving from the previous key
    float outTangent = 0.0f;  // slope leaving towards the next key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    template <class V>
    void Reflect(V& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};

}  // namespace engine
