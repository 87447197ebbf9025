#pragma once
// A keyframe curve evaluated the way game engines do: cubic Hermite between neighbouring keys using
// their tangents, and the end keys' values outside the keys' range (or a repeat, by wrap mode).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/Keyframe.h"

namespace engine {

// What a curve does before its first key and after its last one.
enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); the value holds outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts a key keeping the keys sorted by time; -1 (and nothing added) when a key already
    // sits at that time.
    int AddKey(const Keyframe& key);
    // Adds a key with smooth tangents computed from its neighbours.
    int AddKey(float time, float value);
    // Replaces key `index` (re-sorting if its time changed); returns its new index, -1 when out of range.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sets both tangents of key `index` to the slope through its neighbours (weight 0 = Catmull-Rom).
    void SmoothTangents(int index, float weight = 0.0f);
    // Sets every key's tangents so that the curve runs in straight lines between the keys.
    void SetLinearTangents();

    int length() const { return static_cast<int>(m_keys.size()); }
    const std::vector<Keyframe>& keys() const { return m_keys; }
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int index) const { return m_keys[static_cast<size_t>(index)]; }
    float startTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    WrapMode preWrapMode() const { return m_preWrapMode; }
    WrapMode postWrapMode() const { return m_postWrapMode; }
    void SetPreWrapMode(WrapMode m) { m_preWrapMode = m; }
    void SetPostWrapMode(WrapMode m) { m_postWrapMode = m; }

    // Reads a curve from JSON: an array of keys, or {"keys": [...], "interpolation": "linear" |
    // "smooth" | "constant", "preWrapMode"/"postWrapMode": "clamp" | "loop" | "pingpong"}. A key is
    // [time, value], [time, value, inTangent, outTangent] or {"time", "value", "inTangent",
    // "outTangent"}; keys without tangents get the curve's interpolation (linear by default).
    // False with the first problem in `error` on anything malformed (CurveRecord reads it).
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

    template <class V>
    void Reflect(V& v) {
        v.Field("keys", m_keys);
        v.Field("preWrapMode", m_preWrapMode);
        v.Field("postWrapMode", m_postWrapMode);
    }

private:
    friend struct CurveRecord;  // builds curves read from files
    void Sort();
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;               // sorted by time, no two at the same time
    WrapMode m_preWrapMode = WrapMode::Clamp;   // before the first key
    WrapMode m_postWrapMode = WrapMode::Clamp;  // after the last key
};

}  // namespace engine
