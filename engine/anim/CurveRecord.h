#pragma once
// A keyframe curve as animation files write it (docs/ANIMATION.md): an array of keys, or
// {"keys": [...], "interpolation", "preWrapMode", "postWrapMode"}. A key is [time, value],
// [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"}; keys of a
// clip's whole-vector curve hold a list of values, one per component ([time, [x, y, z]]).
// Read through JsonUtility::ReadAsset; Build turns a record that read cleanly into the curve.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldReader.h"

namespace engine {

struct CurveRecord {
    // One number, or a list of numbers.
    struct Values {
        std::vector<float> numbers;  // empty until read
        bool list = false;           // written as a list

        bool ReadJson(JsonReader& r, const Json& j);
    };
    struct Key {
        std::optional<float> time;        // seconds
        Values value;                     // the curve's value at `time` (one per component)
        std::optional<float> inTangent;   // slope arriving; given together with outTangent or not at all
        std::optional<float> outTangent;  // slope leaving

        template <class V>
        void Reflect(V& v) {
            v.Field("time", time);
            v.Field("value", value);
            v.Field("inTangent", inTangent);
            v.Field("outTangent", outTangent);
        }
        bool ReadJson(JsonReader& r, const Json& j);
        void AfterRead(JsonReader& r);
    };

    std::vector<Key> keys;                 // strictly increasing in time
    std::string interpolation = "linear";  // tangents of keys that give none: "linear", "smooth", "constant"
    std::string preWrapMode = "clamp";     // "clamp", "loop" or "pingpong"
    std::string postWrapMode = "clamp";

    template <class V>
    void Reflect(V& v) {
        v.Field("keys", keys);
        v.Field("interpolation", interpolation);
        v.Field("preWrapMode", preWrapMode);
        v.Field("postWrapMode", postWrapMode);
    }
    // A bare array is the keys.
    bool ReadJson(JsonReader& r, const Json& j);
    // Reports an object that has no "keys" (records that extend this one read their own objects).
    static void RequireKeys(JsonReader& r, const Json& j);
    void AfterRead(JsonReader& r);
    // Reports keys that do not hold `count` values (a plain number when `count` is 1, else a list
    // and no tangents); `what` names the curve in the message.
    void CheckValues(JsonReader& r, int count, const std::string& what) const;
    // The curve through component `component` of the keys' values.
    AnimationCurve Build(size_t component) const;
};

}  // namespace engine
