#pragma once
// The duration-driven loop shared by every tween of CoroutineUtils, and the small target adapters
// that say where each step's value goes. Internal to kit/tween.
#include <functional>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/tween/TweenEase.h"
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

template <class T>
T Blend(const T& a, const T& b, float s) {
    return a + (b - a) * s;
}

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

inline EaseFunction ToEase(EaseFunction ease) { return ease; }
inline EaseFunction ToEase(VTEase::Type type) { return VTEase::GetEase(type); }
inline EaseFunction ToEase(const engine::AnimationCurve* curve) { return VTEase::GetEase(curve); }
inline EaseFunction ToEase(const TweenEase& ease) { return ease.Resolve(); }

// Where each step's value goes. Write stores the value and reports it; End is the end step.
// Both return false when the target is gone, which ends the tween without further callbacks.
template <class T>
struct ValueTarget {
    std::function<void(T)> report;
    bool Write(const T& v) {
        if (report) report(v);
        return true;
    }
    bool End(const T&) { return true; }
};

struct PositionTarget {
    engine::Ref<engine::Transform> transform;
    bool local = false;
    std::function<void(engine::Vector3)> report;
    bool Set(const engine::Vector3& v) {
        engine::Transform* t = transform.get();
        if (!t) return false;
        if (local)
            t->SetLocalPosition(v);
        else
            t->SetPosition(v);
        return true;
    }
    bool Write(const engine::Vector3& v) {
        if (!Set(v)) return false;
        if (report) report(v);
        return true;
    }
    // The end value lands exactly and is not reported.
    bool End(const engine::Vector3& v) { return Set(v); }
};

struct ScaleTarget {
    engine::Ref<engine::Transform> transform;
    std::function<void(engine::Vector3)> report;
    bool Write(const engine::Vector3& v) {
        engine::Transform* t = transform.get();
        if (!t) return false;
        t->SetLocalScale(v);
        if (report) report(v);
        return true;
    }
    bool End(const engine::Vector3& v) {
        engine::Transform* t = transform.get();
        if (!t) return false;
        t->SetLocalScale(v);
        return true;
    }
};

// A value written through `set(object, value)` on a scene object, then reported as R (the value
// itself, or the alpha of a colour). Nothing more is written at the end.
template <class T, class R, class Obj, class Set>
struct ObjectTarget {
    engine::Ref<Obj> object;
    Set set;
    std::function<void(R)> report;
    bool Write(const T& v) {
        Obj* o = object.get();
        if (!o) return false;
        set(o, v);
        if (report) report(Reported(v));
        return true;
    }
    bool End(const T&) { return object.get() != nullptr; }
    static R Reported(const T& v) {
        if constexpr (std::is_same_v<T, engine::Color> && std::is_same_v<R, float>)
            return v.a;
        else
            return v;
    }
};

template <class T, class R, class Obj, class Set>
ObjectTarget<T, R, Obj, Set> MakeObjectTarget(Obj* object, Set set, std::function<void(R)> report) {
    return {engine::Ref<Obj>(object), std::move(set), std::move(report)};
}

// Steps: while elapsed (before this step) <= duration, add the frame time, ease the progress,
// write the blended value, wait a frame. Then the end step and the finished callback. The ease is
// resolved here, at the first step.
template <class T, class Target, class EaseSource>
engine::Routine DurationTween(T start, T end, float duration, EaseSource easeSource, Target target,
                              std::function<void()> finishedCallback, bool clamp, bool unscaledTime) {
    const EaseFunction ease = ToEase(std::move(easeSource));
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += FrameTime(unscaledTime);
        float s = ease(Progress(elapsed, duration, clamp));
        if (clamp) s = engine::Mathf::Clamp01(s);
        if (!target.Write(Blend(start, end, s))) co_return;
        co_await engine::NextFrame();
    }
    if (!target.End(end)) co_return;
    if (finishedCallback) finishedCallback();
}

}  // namespace VTCore::Utils::tween_detail
