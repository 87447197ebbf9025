#pragma once
// Keeps everything mixed, for tests to read back. Timing as the null sink.
#include <vector>

#include "engine/audio/NullAudioSink.h"

namespace engine {

class CaptureAudioSink : public NullAudioSink {
public:
    void Submit(const float* stereo, int frames) override;
    const char* name() const override { return "capture"; }
    bool discardsSound() const override { return false; }
    // Interleaved stereo samples, in mixing order.
    const std::vector<float>& samples() const { return m_samples; }
    void Clear() { m_samples.clear(); }

private:
    std::vector<float> m_samples;
};

}  // namespace engine
