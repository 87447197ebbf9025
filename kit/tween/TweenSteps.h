#pragma once
// The duration-driven loop shared by every tween of CoroutineUtils, and the small target adapters
// that say where each step's value goes. Internal to kit/tween.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/tween/VTEase.h"

namespace VTCore::Utils::tween_detail {

inline float FrameTime(bool unscaledTime) {
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// Progress of a duration tween. A duration of 0 or less is already over, which also keeps 0/0
// (no time passed under a time scale of 0) from turning the value into NaN.
inline float Progress(float elapsed, float duration, bool clamp) {
    if (duration <= 0.0f) return 1.0f;
    const float t = elapsed / duration;
    return clamp ? engine::Mathf::Clamp01(t) : t;
}

template <class T> T Blend(const T& a, const T& b, float s) { return a + (b - a) * s; }

inline engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Normalised linear interpolation along the shorter arc, not clamped.
inline engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    if (engine::Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return engine::Quaternion::Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

// Write returns false when the target is gone, which ends the tween without callbacks.
struct NoTarget {
    template <class T> bool Write(const T&) { return true; }
    template <class T> bool End(const T&) { return true; }
};

struct PositionTarget {
    engine::Ref<engine::Transform> transform;
    bool local = false;
    bool Write(const engine::Vector3& v) {
        engine::Transform* t = transform.get();
        if (!t) return false;
        if (local)
            t->SetLocalPosition(v);
        else
            t->SetPosition(v);
        return true;
    }
    bool End(const engine::Vector3& v) { return Write(v); }
};

struct ScaleTarget {
    engine::Ref<engine::Transform> transform;
    bool Write(const engine::Vector3& v) {
        engine::Transform* t = transform.get();
        if (!t) return false;
        t->SetLocalScale(v);
        return true;
    }
    bool End(const engine::Vector3& v) { return Write(v); }
};

// Writes each step's value through a setter and then reports it; the end step writes nothing
// more (colour and alpha targets stay on the value of their last step).
template <class T, class Setter>
struct SetterTarget {
    Setter set;
    bool Write(const T& v) { return set(v); }
    bool End(const T&) { return set.alive(); }
};

// Steps: while elapsed (before this step) <= duration, add the frame time, ease the progress,
// write the blended value and report it, wait a frame. Then the end step: Target::End (object
// targets snap to the end value without reporting it) and the finished callback.
template <class T, class Target>
engine::Routine DurationTween(T start, T end, float duration, EaseFunction ease, Target target,
                              std::function<void(T)> onValueChanged, std::function<void()> finishedCallback,
                              bool clamp, bool unscaledTime) {
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += FrameTime(unscaledTime);
        float s = ease(Progress(elapsed, duration, clamp));
        if (clamp) s = engine::Mathf::Clamp01(s);
        const T value = Blend(start, end, s);
        if (!target.Write(value)) co_return;
        if (onValueChanged) onValueChanged(value);
        co_await engine::NextFrame();
    }
    if (!target.End(end)) co_return;
    if (finishedCallback) finishedCallback();
}

}  // namespace VTCore::Utils::tween_detail
