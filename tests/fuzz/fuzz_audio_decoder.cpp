// Sound files (WAV and Ogg Vorbis) through the decoder and the clip's resampling.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AudioDecoder::Result r;
    std::string error;
    if (!engine::AudioDecoder::Decode(data, size, r, error)) return 0;
    if (r.channels < 1 || r.channels > 2 || r.frequency < 1 ||
        r.samples.size() != static_cast<size_t>(r.frames) * static_cast<size_t>(r.channels))
        std::abort();
    // Resampling to the output rate is what loading a clip does next.
    (void)engine::AudioClip::FromMemory(std::vector<uint8_t>(data, data + size), "fuzz");
    return 0;
}
