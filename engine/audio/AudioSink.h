#pragma once
// Where mixed sound goes: interleaved stereo float frames at the output rate. The audio module
// asks the sink each frame how many frames it wants, mixes them and hands them over.
namespace engine {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Frames to mix now, given the frame's real time in seconds.
    virtual int FramesWanted(double seconds) = 0;
    virtual void Submit(const float* stereo, int frames) = 0;
    virtual const char* name() const = 0;
    // True when Submit throws the sound away: the mixer then only moves playback on.
    virtual bool discardsSound() const { return false; }
};

}  // namespace engine
