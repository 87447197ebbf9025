#pragma once
// Turns sound files into interleaved float samples. Everything read from the file is checked:
// a short, lying or unknown file gives false and a reason, never a crash.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioDecoder {
public:
    struct Result {
        std::vector<float> samples;  // interleaved, -1..1
        int channels = 0;
        int frequency = 0;  // Hz
        int frames = 0;
        std::string warning;  // set when the data was usable but not as declared (truncated)
    };

    // Clips are decoded whole and resampled at load; longer sounds are refused.
    static constexpr int kMaxSeconds = 600;

    // Picks the decoder by the file's signature ("RIFF....WAVE" or "OggS"). Rates from 1 kHz to
    // 768 kHz, mono or stereo, at most kMaxSeconds.
    static bool Decode(const uint8_t* data, size_t size, Result& out, std::string& error);
    static bool DecodeWav(const uint8_t* data, size_t size, Result& out, std::string& error);
    static bool DecodeOgg(const uint8_t* data, size_t size, Result& out, std::string& error);
    // Linear-interpolation resampling of interleaved samples to `toRate`.
    static std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);
};

}  // namespace engine
