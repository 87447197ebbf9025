/*
 * Assembles WAV bytes field by field, low byte first, so that a decoder test can have a valid file
 * or one with a chosen fault. A test fills in a WavSpec, makes the sample bytes, for instance with
 * Pcm16, and hands both to MakeWav. The values are written unchecked, which lets a header disagree
 * with its data.
 */
#pragma once
// Builds WAV files in memory for decoder tests, including deliberately wrong ones.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest {

struct WavSpec {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    // Signed, so that 0 can be asked for as a real, wrong value.
    int blockAlign = -1;     // -1 = derived
    int dataSizeField = -1;  // -1 = the real size; otherwise what the header claims
    bool withFormat = true;
    bool withData = true;
    uint16_t subFormat = 1;  // for extensible
};

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so `tag` must have at least four.
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

inline std::vector<uint8_t> MakeWav(const WavSpec& s, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    // An unknown chunk first: readers must skip what they do not know.
    PutTag(b, "LIST");
    // The size leaves out the padding byte; a reader that forgets the padding looks for the next
    // chunk one byte early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    if (s.withFormat) {
        bool ext = s.format == 0xFFFE;
        PutTag(b, "fmt ");
        // The extensible form adds a 2-byte length and the 22 bytes it counts: 2 + 4 + 2 + 14.
        Put32(b, ext ? 40 : 16);
        Put16(b, s.format);
        Put16(b, s.channels);
        Put32(b, s.rate);
        uint16_t align =
            s.blockAlign >= 0 ? static_cast<uint16_t>(s.blockAlign) : static_cast<uint16_t>(s.channels * s.bits / 8);
        Put32(b, s.rate * align);
        Put16(b, align);
        Put16(b, s.bits);
        if (ext) {
            Put16(b, 22);
            Put16(b, s.bits);
            Put32(b, 0);
            Put16(b, s.subFormat);
            const uint8_t guidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
            b.insert(b.end(), guidTail, guidTail + 14);
        }
    }
    if (s.withData) {
        PutTag(b, "data");
        // Only the header's claim changes; the real bytes all follow.
        Put32(b, s.dataSizeField >= 0 ? static_cast<uint32_t>(s.dataSizeField) : static_cast<uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
    }
    // Counts everything after the tag and this field, from the bytes really written.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& v) {
    std::vector<uint8_t> b;
    // The cast keeps the bits, so -2 is written as FE FF.
    for (int16_t s : v) Put16(b, static_cast<uint16_t>(s));
    return b;
}

}  // namespace audiotest
