/*
 * Turns the JSON form of a keyframe curve into an AnimationCurve in two stages. Reading fills the
 * record from whichever shape the JSON has and reports problems to the JsonReader; Build then
 * takes one component of the keys' values and works out the tangents. CheckValues belongs between
 * them, for a caller that knows how many numbers a key must hold. Build reports nothing and falls
 * back to defaults, so read errors have to be dealt with before it runs.
 */
#include "engine/anim/CurveRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr const char* kInterpolations[] = {"linear", "smooth", "constant"};
// In the order of WrapMode.
constexpr const char* kWrapModes[] = {"clamp", "loop", "pingpong"};

// The match is exact and case-sensitive; -1 means the name is not in the table.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

bool HasTangents(const CurveRecord::Key& k) { return k.inTangent && k.outTangent; }

}  // namespace

bool CurveRecord::Values::ReadJson(JsonReader& r, const Json& j) {
    // The written form is remembered because 5 and [5] both end up as one number, yet CheckValues
    // with a count of 1 accepts only the plain 5.
    list = j.is_array();
    if (list) {
        detail::ReadValue(r, j, numbers);
        return true;
    }
    numbers.assign(1, 0.0f);
    detail::ReadValue(r, j, numbers[0]);
    return true;
}

bool CurveRecord::Key::ReadJson(JsonReader& r, const Json& j) {
    if (j.is_object()) return detail::ReadFields(r, j, *this);
    // Three elements would give one tangent without the other, so [0.5, 2, 1] is refused here.
    if (!j.is_array() || (j.size() != 2 && j.size() != 4)) {
        r.Error("a key is [time, value], [time, value, inTangent, outTangent] or an object");
        return false;
    }
    // The elements carry no names, so the field order in Key::Reflect is part of the file format.
    return detail::ReadFieldsInOrder(r, j, *this);
}

void CurveRecord::Key::AfterRead(JsonReader& r) {
    if (!time || value.numbers.empty()) r.Error("a key needs a numeric \"time\" and \"value\"");
    if (inTangent.has_value() != outTangent.has_value()) r.Error("a key needs both tangents or neither");
}

bool CurveRecord::ReadJson(JsonReader& r, const Json& j) {
    if (j.is_object()) {
        // Checked on the JSON itself, because after reading, a missing "keys" and an empty array
        // look the same.
        RequireKeys(r, j);
        return detail::ReadFields(r, j, *this);
    }
    if (!j.is_array()) {
        r.Error("a curve is an array of keys or an object with \"keys\"");
        return false;
    }
    detail::ReadValue(r, j, keys);
    return true;
}

void CurveRecord::RequireKeys(JsonReader& r, const Json& j) {
    if (j.is_object() && !j.contains("keys")) r.Error("a curve needs a \"keys\" array");
}

void CurveRecord::AfterRead(JsonReader& r) {
    if (IndexOf(kInterpolations, interpolation) < 0) r.Error("unknown interpolation '" + interpolation + "'");
    if (IndexOf(kWrapModes, preWrapMode) < 0) r.Error("unknown preWrapMode '" + preWrapMode + "'");
    if (IndexOf(kWrapModes, postWrapMode) < 0) r.Error("unknown postWrapMode '" + postWrapMode + "'");
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& before = keys[i - 1].time;
        const auto& at = keys[i].time;
        // Equal times are refused too: times 0, 1, 1 report key 2. A key without a time is
        // skipped, as its own AfterRead reports it.
        if (before && at && *at <= *before)
            r.Error("key " + std::to_string(i) + " is not later than the key before it");
    }
}

void CurveRecord::CheckValues(JsonReader& r, int count, const std::string& what) const {
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        if (k.value.numbers.empty()) continue;  // reported by the key
        // With a count of 3, [1, [x, y, z]] fits. Tangents rule a list out because a key has a
        // single pair, not one per component.
        bool fits = count == 1
                        ? !k.value.list
                        : k.value.list && k.value.numbers.size() == static_cast<size_t>(count) && !HasTangents(k);
        if (fits) continue;
        r.Error("key " + std::to_string(i) + " of " + what + " must be " +
                (count == 1 ? std::string("[time, value] or [time, value, inTangent, outTangent]")
                            : "[time, [" + std::to_string(count) + " numbers]]"));
    }
}

AnimationCurve CurveRecord::Build(size_t component) const {
    AnimationCurve curve;
    // An unknown name gives -1, which is raised to 0 and so becomes "clamp".
    curve.m_preWrapMode = static_cast<WrapMode>(std::max(IndexOf(kWrapModes, preWrapMode), 0));
    curve.m_postWrapMode = static_cast<WrapMode>(std::max(IndexOf(kWrapModes, postWrapMode), 0));
    for (const Key& k : keys) {
        // A component the key lacks reads as 0 rather than dropping the key, so m_keys and keys
        // keep matching indices for the loop below.
        float value = component < k.value.numbers.size() ? k.value.numbers[component] : 0.0f;
        curve.m_keys.emplace_back(k.time.value_or(0.0f), value, k.inTangent.value_or(0.0f),
                                  k.outTangent.value_or(0.0f));
    }
    // Keys that came with tangents keep them; the others get the curve's interpolation.
    std::vector<Keyframe> given = curve.m_keys;
    // This is not limited to keys without tangents, so the loop puts the authored ones back from
    // `given`.
    if (interpolation == "linear") curve.SetLinearTangents();
    for (size_t i = 0; i < curve.m_keys.size(); ++i) {
        if (HasTangents(keys[i])) {
            curve.m_keys[i] = given[i];
        } else if (interpolation == "smooth") {
            curve.SmoothTangents(static_cast<int>(i));
        } else if (interpolation == "constant") {
            // Infinite tangents make a step: between keys (0, 1) and (1, 5) the curve stays at 1
            // until time 1.
            curve.m_keys[i].inTangent = Mathf::Infinity;
            curve.m_keys[i].outTangent = Mathf::Infinity;
        }
    }
    return curve;
}

}  // namespace engine
