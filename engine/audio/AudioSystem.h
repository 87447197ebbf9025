#pragma once
// The audio module of a world. Once per frame, after LateUpdate, it advances mixer transitions,
// asks the sink how many frames it wants, mixes every playing source into a float stereo buffer at
// 44.1 kHz and hands it to the sink. Everything runs on the main thread: the device sink is fed
// through SDL's queue, so there is no audio callback and nothing to lock.
//
// Sinks: the null sink (default, headless: time still advances with frames), a capture sink that
// keeps the samples for tests, and the SDL device.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSink;
class AudioSource;
class CaptureAudioSink;

class AudioSystem {
public:
    static constexpr int kOutputRate = 44100;

    // The current world's system (null without a world).
    static AudioSystem* Get();

    // Sinks of the current world.
    static void UseNullSink();
    static void UseCaptureSink();
    // Opens the default output device; false (and the old sink kept) when there is none.
    static bool UseDeviceSink();
    static const char* sinkName();
    // What the capture sink holds: interleaved stereo samples (empty with another sink).
    static const std::vector<float>& captured();
    static void ClearCaptured();
    // Seconds of sound mixed so far in the current world.
    static double dspTime();

    AudioSystem();
    ~AudioSystem();

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* listener() const { return m_listeners.empty() ? nullptr : m_listeners.front(); }
    int sourceCount() const { return static_cast<int>(m_sources.size()); }

    // One frame's mixing (the module hook).
    void Step();
    // Mixes `frames` frames of every source into `out` (overwritten, interleaved stereo); with a
    // null `out`, moves every source on as mixing would, without computing a sample.
    void Mix(float* out, int frames);

private:
    void SetSink(std::unique_ptr<AudioSink> sink);

    std::unique_ptr<AudioSink> m_sink;
    CaptureAudioSink* m_capture = nullptr;  // m_sink when it is the capture sink
    std::vector<AudioSource*> m_sources;    // enabled sources, in enabling order
    std::vector<AudioListener*> m_listeners;
    std::vector<float> m_buffer;
    int64_t m_mixedFrames = 0;
};

}  // namespace engine
