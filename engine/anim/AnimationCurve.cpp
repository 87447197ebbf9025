/*
 * Stores keys sorted by time and evaluates them as cubic Hermite segments. Evaluate first folds
 * the time into the key range by the wrap mode, then finds the surrounding pair of keys and blends
 * their values and tangents. The segment maths divides by the time between neighbours, so every
 * method that changes key times must keep them sorted and distinct: whole lists go through Sort,
 * single keys through AddKey.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/CurveRecord.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Using one slope for both tangents makes the Hermite segment straight: from (0, 0) to (2, 10)
    // the slope is 5, and time 1 evaluates to 5.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::Sort() {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment: the later one wins.
    auto last = std::unique(m_keys.rbegin(), m_keys.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    // unique ran over the reversed list, so the survivors are packed at the back and the leftovers
    // sit in front. For times 0, 1, 1, 2 one slot at the front is erased, and the second of the
    // two keys at 1 remains. The stable sort is what makes "later" mean later in the input.
    m_keys.erase(m_keys.begin(), last.base());
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    Sort();
}

float AnimationCurve::WrapTime(float time) const {
    float start = m_keys.front().time;
    float end = m_keys.back().time;
    float span = end - start;
    WrapMode mode = time < start ? m_preWrapMode : (time > end ? m_postWrapMode : WrapMode::Clamp);
    // Needs at least one key. A time exactly on the last key counts as inside the range, so a
    // looping curve still gives its last value there. With keys from 1 to 3, looping maps 3.5 to
    // 1.5.
    if (span <= 0.0f || mode == WrapMode::Clamp) return Mathf::Clamp(time, start, end);
    if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, span);
    return start + Mathf::PingPong(time - start, span);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN fails every comparison and would defeat the search below, so it gets the first key's
    // value.
    if (m_keys.size() == 1 || std::isnan(time)) return m_keys.front().value;
    time = WrapTime(time);
    // First key strictly after `time`; the segment is [it - 1, it].
    auto it =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == m_keys.begin()) return m_keys.front().value;
    if (it == m_keys.end()) return m_keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    // Tangents are slopes per unit of time; scaling by dt fits them to s, which runs from 0 to 1
    // across the segment.
    float m0 = a.outTangent * dt;
    float m1 = b.inTangent * dt;
    // An infinite tangent makes the segment a step: it holds the left value until the next key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * b.value +
           (s3 - s2) * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) return -1;
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep the tangents they had.
    if (index >= 0) SmoothTangents(index);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // The key is taken out first so that it cannot collide with its own old time. Moving key 0 of
    // times 0, 1, 2 onto time 2 leaves two keys and returns index 1.
    m_keys.erase(m_keys.begin() + index);
    int moved = AddKey(key);
    if (moved < 0) {
        // Another key sits at the new time: replace it, as moving onto it would.
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
        *it = key;
        moved = static_cast<int>(it - m_keys.begin());
    }
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = m_keys[static_cast<size_t>(index)];
    const Keyframe* prev = index > 0 ? &m_keys[static_cast<size_t>(index - 1)] : nullptr;
    const Keyframe* next = index + 1 < length() ? &m_keys[static_cast<size_t>(index + 1)] : nullptr;
    float slope = 0.0f;
    if (prev && next)
        slope = (next->value - prev->value) / (next->time - prev->time);
    else if (prev)
        slope = (k.value - prev->value) / (k.time - prev->time);
    else if (next)
        slope = (next->value - k.value) / (next->time - k.time);
    // Weight 1 flattens the key. Between neighbours (0, 0) and (3, 6) the slope is 2, and weight
    // 0.5 makes it 1.
    slope *= 1.0f - Mathf::Clamp01(weight);
    k.inTangent = slope;
    k.outTangent = slope;
}

void AnimationCurve::SetLinearTangents() {
    for (size_t i = 0; i < m_keys.size(); ++i) {
        Keyframe& k = m_keys[i];
        // The slope into a key equals the slope out of the one before it, which is what makes each
        // segment straight. The outer sides of the end keys get 0.
        k.inTangent = i > 0 ? (k.value - m_keys[i - 1].value) / (k.time - m_keys[i - 1].time) : 0.0f;
        k.outTangent = i + 1 < m_keys.size() ? (m_keys[i + 1].value - k.value) / (m_keys[i + 1].time - k.time) : 0.0f;
    }
}

namespace {

// A curve on its own: one number per key.
struct LoneCurve : CurveRecord {
    void AfterRead(JsonReader& r) {
        CurveRecord::AfterRead(r);
        CheckValues(r, 1, "the curve");
    }
};

}  // namespace

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    LoneCurve record;
    std::vector<std::string> problems;
    JsonUtility::ReadAsset(Json(json), record, problems, "curve");
    if (!problems.empty()) {
        error = problems.front();
        // out is left untouched on failure.
        return false;
    }
    out = record.Build(0);
    return true;
}

}  // namespace engine
