#pragma once
// A back end that records pulses instead of vibrating: for tests and headless runs.
#include <vector>

#include "services/HapticsBase.h"

namespace VTHaptics::Haptics {

class HapticsRecorder : public HapticsBase {
public:
    struct Pulse {
        int type = 0;
        float time = 0;          // scaled game time of the pulse
        float unscaledTime = 0;  // real time of the pulse
    };

    explicit HapticsRecorder(bool supported = true) : m_supported(supported) {}

    bool IsSupported() override { return m_supported; }
    void Trigger(int type) override;

    const std::vector<Pulse>& pulses() const { return m_pulses; }
    void Clear() { m_pulses.clear(); }

private:
    bool m_supported = true;      // what IsSupported answers
    std::vector<Pulse> m_pulses;  // every pulse, in order
};

}  // namespace VTHaptics::Haptics
