#pragma once
// Discards the sound but keeps time: each frame wants as many output frames as its real time
// covers, so playback positions, delays and ends move on exactly as with a device.
#include "engine/audio/AudioSink.h"

namespace engine {

class NullAudioSink : public AudioSink {
public:
    int FramesWanted(double seconds) override;
    void Submit(const float*, int) override {}
    const char* name() const override { return "null"; }
    bool discardsSound() const override { return true; }

protected:
    double m_carry = 0.0;  // fraction of a frame left over from the last request
};

}  // namespace engine
