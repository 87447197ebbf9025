// Decoding the shipped music loop (4 s, Ogg Vorbis) to floats: the engine's decoder
// (libvorbisfile, with its checks) against stb_vorbis, the decoder it replaced, on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioDecoder.h"

namespace {

const std::vector<uint8_t>& Music() {
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(std::string(GT_SOURCE_ASSETS) + "/Resources/Sounds/MusicMain.ogg", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

void BM_OggDecodeEngine(benchmark::State& state) {
    const auto& file = Music();
    for (auto _ : state) {
        engine::AudioDecoder::Result r;
        std::string error;
        if (!engine::AudioDecoder::Decode(file.data(), file.size(), r, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(r.samples.data());
    }
}
BENCHMARK(BM_OggDecodeEngine)->Unit(benchmark::kMicrosecond);

void BM_OggDecodeStbBaseline(benchmark::State& state) {
    const auto& file = Music();
    for (auto _ : state) {
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        int frames = stb_vorbis_decode_memory(file.data(), static_cast<int>(file.size()), &channels, &rate, &pcm);
        // The same conversion to floats the engine does.
        std::vector<float> samples(static_cast<size_t>(frames > 0 ? frames * channels : 0));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
        std::free(pcm);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_OggDecodeStbBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
