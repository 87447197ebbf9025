#pragma once
// One recorded run: samples of a moving object's position and rotation at a fixed rate, with the
// events and metadata recorded between samples. Also the root of the saved file, whose compact JSON
// keeps the keys in declaration order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace VTGameplay {

class GhostData {
public:
    // A keyed value attached to a sample; one of the three values is meaningful, the others zero.
    struct Metadata {
        int32_t key = 0;               // chosen by the caller
        engine::Vector3 vector3Value;  // vector payload
        int32_t integerValue = 0;      // integer payload
        float floatValue = 0.0f;       // float payload

        Metadata() = default;
        Metadata(int32_t k, engine::Vector3 v) : key(k), vector3Value(v) {}
        Metadata(int32_t k, float f) : key(k), floatValue(f) {}
        Metadata(int32_t k, int32_t i) : key(k), integerValue(i) {}
        Metadata(int32_t k, int32_t i, float f, engine::Vector3 v)
            : key(k), vector3Value(v), integerValue(i), floatValue(f) {}
        bool operator==(const Metadata&) const = default;
    };

    // One sample; sample k stands for time k / m_frameRate after the start.
    struct Frame {
        engine::Vector3 position;        // world position
        engine::Quaternion rotation;     // world rotation
        int32_t events = 0;              // bit k: event k was recorded since the previous sample
        std::vector<Metadata> metadata;  // added since the previous sample (empty: none)
    };

    std::string m_fileName;        // name without folder or extension, e.g. Track_l3_g0
    float m_recordingTime = 0.0f;  // seconds from the start to the end of the recording
    float m_frameRate = 0.0f;      // samples per second while recording
    std::vector<Frame> m_frames;   // the samples

    // Compact JSON: no whitespace, keys in the order above.
    std::string ToJson() const;
    // Nothing (and a description in `error`) when the text is not a well-formed run: a frame rate
    // that is not positive and finite, no samples, nesting deeper than engine::JsonLimits allows.
    static std::shared_ptr<GhostData> FromJson(const std::string& text, std::string& error);
};

}  // namespace VTGameplay
