#pragma once
// The SDL audio device, fed from the main thread: each frame the mixer tops the device's queue
// up to a fixed lead (SDL_QueueAudio), so there is no audio callback and no lock. The lead is the
// latency: a little more than two frames at 60 fps.
#include <cstdint>
#include <string>

#include "engine/audio/AudioSink.h"

namespace engine {

class SdlAudioSink : public AudioSink {
public:
    ~SdlAudioSink() override;
    // Opens the default output device as 44.1 kHz stereo float; false with a reason when there is none.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return m_device != 0; }

    int FramesWanted(double seconds) override;
    void Submit(const float* stereo, int frames) override;
    const char* name() const override { return "sdl"; }

    // Frames kept queued ahead of the device.
    static constexpr int kLeadFrames = 2048;

private:
    uint32_t m_device = 0;  // SDL_AudioDeviceID; 0 = closed
    bool m_ownsSubsystem = false;
};

}  // namespace engine
