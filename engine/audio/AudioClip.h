#pragma once
// A sound, decoded once into float samples at the mixer's output rate (44.1 kHz) so that mixing
// only has to apply pitch. Clips are immutable assets shared between sources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Loads a WAV (PCM 8/16/24/32-bit or float, mono or stereo, any rate) or OGG Vorbis file:
    // absolute, or relative to the audio asset root, with or without
    // the extension (".wav" then ".ogg" are tried). Cached by path. Null, with one error naming the
    // file, when it is missing or cannot be decoded. The root is <assets>/Resources, following
    // DataFolders / Application::dataPath, unless SetRoot("...") points it elsewhere ("" = follow again).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Decodes a file held in memory; `name` is used in messages. Null with an error on failure.
    static std::shared_ptr<AudioClip> FromMemory(const std::vector<uint8_t>& bytes, const std::string& name);
    // A clip from interleaved float samples (-1..1) of `frames` frames at `frequency` Hz.
    static std::shared_ptr<AudioClip> Create(const std::string& name, const float* samples, int frames, int channels,
                                             int frequency);

    static const std::string& root();
    static void SetRoot(std::string root);
    static void ClearCache();

    const std::string& name() const { return m_name; }
    // Seconds.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0.0f;
    }
    // Frames at the file's own rate.
    int samples() const { return m_samples; }
    // The file's own sample rate, Hz.
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }

    // Frames at the output rate, and the interleaved samples behind them.
    int outputFrames() const { return m_outputFrames; }
    const float* data() const { return m_data.data(); }

private:
    std::string m_name;
    int m_samples = 0;          // frames at m_frequency
    int m_frequency = 0;        // Hz of the source file
    int m_channels = 1;         // 1 or 2
    int m_outputFrames = 0;     // frames at the output rate
    std::vector<float> m_data;  // interleaved, m_outputFrames * m_channels
};

}  // namespace engine
