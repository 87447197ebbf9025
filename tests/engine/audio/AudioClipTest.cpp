/*
 * Checks the path from sound file bytes to playable clip: decoding to interleaved float samples,
 * then resampling to the output rate and caching by file. WAV input is built in memory from a
 * WavSpec, where each test changes just the field it is about; Ogg input is a shipped file, whole
 * or damaged on purpose. The decoder reports failure through its return value and a reason, while
 * the clip loaders return null and log an error, so the tests check both parts each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

using namespace engine;
using namespace audiotest;

namespace {

struct FormatCase {
    const char* what;
    WavSpec spec;
    std::vector<uint8_t> data;
    std::vector<float> expected;  // first samples, interleaved
};

// Takes ints so that values such as 0xC0 can stand in a braced list without a narrowing error; the
// cast keeps the low 8 bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> b;
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
    return b;
}

// Copies the floats as they lie in memory, which matches the little-endian order of a WAV file on
// a little-endian host.
std::vector<uint8_t> Floats(std::initializer_list<float> v) {
    std::vector<uint8_t> b(v.size() * 4);
    std::memcpy(b.data(), v.begin(), b.size());
    return b;
}

TEST(AudioDecoderTest, DecodesEverySupportedSampleFormat) {
    WavSpec pcm8;
    pcm8.bits = 8;
    WavSpec stereo16;
    stereo16.channels = 2;
    stereo16.rate = 44100;
    WavSpec pcm24;
    pcm24.bits = 24;
    WavSpec pcm32;
    pcm32.bits = 32;
    WavSpec float32;
    float32.format = 3;
    float32.bits = 32;
    WavSpec extensible;
    // 0xFFFE marks the extensible WAV header, where the real sample format is in the sub-format
    // field; the decoder has to look there to tell integers from floats.
    extensible.format = 0xFFFE;
    WavSpec extensibleFloat;
    extensibleFloat.format = 0xFFFE;
    extensibleFloat.subFormat = 3;
    extensibleFloat.bits = 32;

    // Integer samples are divided by half their range. In 8 bits, 255 gives (255 - 128) / 128 =
    // 127/128 and 0 gives -1. In 24 bits the bytes 0, 0, 0x40 are 0x400000, low byte first, and
    // 4194304 / 8388608 = 0.5; with 0xC0 on top the sign bit is set and the result is -0.5.
    const FormatCase cases[] = {
        {"8-bit is unsigned around 128", pcm8, Bytes({128, 255, 0, 192}), {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        {"16-bit stereo", stereo16, Pcm16({16384, -16384, 32767, -32768}), {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"24-bit", pcm24, Bytes({0, 0, 0x40, 0, 0, 0xC0}), {0.5f, -0.5f}},
        {"32-bit integer", pcm32, Bytes({0, 0, 0, 0x40, 0, 0, 0, 0xC0}), {0.5f, -0.5f}},
        {"32-bit float", float32, Floats({0.25f, -0.75f}), {0.25f, -0.75f}},
        {"extensible PCM", extensible, Pcm16({8192, -8192}), {0.25f, -0.25f}},
        {"extensible float", extensibleFloat, Floats({0.125f}), {0.125f}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = MakeWav(c.spec, c.data);
        AudioDecoder::Result r;
        std::string error;
        ASSERT_TRUE(AudioDecoder::Decode(file.data(), file.size(), r, error)) << c.what << ": " << error;
        EXPECT_EQ(r.channels, c.spec.channels) << c.what;
        EXPECT_EQ(r.frequency, static_cast<int>(c.spec.rate)) << c.what;
        // `expected` may hold just the first samples, so only a minimum size is required; it must
        // be an ASSERT because the loop below indexes up to that size.
        ASSERT_GE(r.samples.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.samples[i], c.expected[i], 1e-6f) << c.what << " #" << i;
        EXPECT_TRUE(r.warning.empty()) << c.what;
    }
}

TEST(AudioDecoderTest, RejectsBrokenFilesWithAReason) {
    auto pcm = Pcm16({1, 2, 3, 4});
    WavSpec noFormat;
    noFormat.withFormat = false;
    WavSpec noData;
    noData.withData = false;
    WavSpec surround;
    surround.channels = 6;
    WavSpec noRate;
    noRate.rate = 0;
    WavSpec tinyBlocks;
    tinyBlocks.blockAlign = 0;
    WavSpec adpcm;
    adpcm.format = 2;
    WavSpec oddBits;
    oddBits.bits = 12;
    // 7 KB at 1 Hz would resample to hours of 44.1 kHz audio at load.
    WavSpec oneHertz;
    oneHertz.rate = 1;
    WavSpec tooLong;
    // At 1000 one-byte mono samples a second, the 601000 bytes used below last 601 s, one second
    // over the limit of ten minutes.
    tooLong.rate = 1000;
    tooLong.bits = 8;

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> cut = MakeWav(WavSpec{}, pcm);
    // Thirty bytes is less than the 44 of a plain PCM WAV header, so the file ends before any
    // sample.
    cut.resize(30);
    const Case cases[] = {
        {"empty", {}},
        {"not a sound", Bytes({'h', 'e', 'l', 'l', 'o'})},
        {"no format chunk", MakeWav(noFormat, pcm)},
        {"no data chunk", MakeWav(noData, pcm)},
        {"six channels", MakeWav(surround, pcm)},
        {"zero rate", MakeWav(noRate, pcm)},
        {"zero block size", MakeWav(tinyBlocks, pcm)},
        {"compressed format", MakeWav(adpcm, pcm)},
        {"12-bit samples", MakeWav(oddBits, pcm)},
        {"cut inside the header", cut},
        {"an Ogg page that is not Vorbis", ogg},
        {"a rate of 1 Hz", MakeWav(oneHertz, std::vector<uint8_t>(7000, 0x40))},
        {"longer than ten minutes", MakeWav(tooLong, std::vector<uint8_t>(601000, 0x80))},
    };
    for (const auto& c : cases) {
        AudioDecoder::Result r;
        std::string error;
        EXPECT_FALSE(AudioDecoder::Decode(c.file.data(), c.file.size(), r, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // A data chunk that claims more than the file holds plays what is there, with a warning.
    WavSpec lying;
    // The field claims 1000 bytes where four 16-bit samples take 8, so four frames are what can be
    // played.
    lying.dataSizeField = 1000;
    auto file = MakeWav(lying, pcm);
    AudioDecoder::Result r;
    std::string error;
    ASSERT_TRUE(AudioDecoder::Decode(file.data(), file.size(), r, error));
    EXPECT_EQ(r.frames, 4);
    EXPECT_FALSE(r.warning.empty());
}

TEST(AudioClipTest, ResamplesToTheOutputRateAndKeepsTheLength) {
    std::vector<int16_t> ramp;
    // The last value is 2204 * 10 = 22040, so the ramp stays within 16 bits. A straight ramp makes
    // the interpolated samples easy to predict.
    for (int i = 0; i < 2205; ++i) ramp.push_back(static_cast<int16_t>(i * 10));
    auto file = MakeWav(WavSpec{}, Pcm16(ramp));  // 0.1 s at 22.05 kHz
    auto clip = AudioClip::FromMemory(file, "ramp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    // `samples` and `frequency` keep describing the source, while `outputFrames` counts the
    // resampled data: 2205 frames at 22050 Hz become 4410 at 44100 Hz.
    EXPECT_EQ(clip->outputFrames(), 4410);
    // Every other output frame is an original sample, the ones between are halfway.
    EXPECT_NEAR(clip->data()[200], 100 * 10 / 32768.0f, 1e-6f);
    // Output frame 201 lies at source position 100.5, between the values 1000 and 1010, hence 1005
    // / 32768.
    EXPECT_NEAR(clip->data()[201], 100.5f * 10 / 32768.0f, 1e-6f);

    LogCapture log;
    EXPECT_EQ(AudioClip::FromMemory({1, 2, 3}, "junk.wav"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("junk.wav"));
}

TEST(AudioClipTest, LoadsTheShippedSoundList) {
    AudioClip::ClearCache();
    const char* names[] = {"Example",
                           "ButtonPositive",
                           "ButtonNegative",
                           "AutoButton",
                           "UpgradeButton",
                           "Talk",
                           "NewRecord",
                           "PrizeBoxCoins",
                           "PrizeBoxTopReward",
                           "PrizeBoxKeyUnlocked",
                           "ProgressRewardTargetHit",
                           "MusicMain",
                           "MusicMenu"};
    LogCapture log;
    for (const char* n : names) {
        auto clip = AudioClip::Load(std::string("Sounds/") + n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->name(), n);
        EXPECT_GT(clip->length(), 0.01f) << n;
        EXPECT_LT(clip->length(), 10.0f) << n;
        // Not silence.
        float peak = 0.0f;
        // The data is interleaved, so the number of floats is frames times channels.
        for (int i = 0; i < clip->outputFrames() * clip->channels(); ++i)
            peak = std::max(peak, std::abs(clip->data()[i]));
        EXPECT_GT(peak, 0.1f) << n;
    }
    auto music = AudioClip::Load("Sounds/MusicMain");
    // The name with and without its extension must lead to the same cache entry.
    EXPECT_EQ(music, AudioClip::Load("Sounds/MusicMain.ogg"));  // cached by file
    EXPECT_NEAR(music->length(), 4.0f, 0.05f);
    EXPECT_TRUE(log.lines().empty());

    // The log was checked to be empty just above, so the one error counted next belongs to this
    // missing sound.
    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchSound"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace

namespace {

// A file that cannot be opened yields an empty vector and no error, which is why the caller checks
// the size first. Binary mode keeps the bytes from being translated on platforms that do so.
std::vector<uint8_t> ReadShipped(const char* name) {
    std::ifstream in(std::string(GT_SOURCE_ASSETS) + "/Resources/Sounds/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The page checksum of the Ogg container (polynomial 0x04c11db7, not reflected, computed with the
// checksum field zeroed).
void FixPageChecksum(std::vector<uint8_t>& file, size_t page) {
    // Byte 26 holds the number of segments and the table of their lengths starts at 27. The page
    // is the 27-byte header, the table and the segments: two segments of 255 and 10 bytes give 27
    // + 2 + 265 = 294. `page` must be the offset of an "OggS" mark.
    const size_t segments = file[page + 26];
    size_t length = 27 + segments;
    for (size_t s = 0; s < segments; ++s) length += file[page + 27 + s];
    for (int k = 22; k < 26; ++k) file[page + k] = 0;
    uint32_t crc = 0;
    for (size_t i = page; i < page + length; ++i) {
        // Each byte enters at the top of the register because this checksum works from the highest
        // bit down.
        crc ^= static_cast<uint32_t>(file[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // The result is stored low byte first in bytes 22 to 25, the field that was zeroed above.
    for (int k = 0; k < 4; ++k) file[page + 22 + k] = static_cast<uint8_t>(crc >> (8 * k));
}

}  // namespace

// Damaged and lying Ogg files give an error or what they really hold; nothing crashes or asks for
// more memory than the file can stand for (ASan fails the test on either).
TEST(AudioDecoderTest, DamagedAndLyingOggFilesNeverCrash) {
    const std::vector<uint8_t> good = ReadShipped("MusicMain.ogg");
    ASSERT_GT(good.size(), 1000u);
    AudioDecoder::Result reference;
    std::string error;
    ASSERT_TRUE(AudioDecoder::Decode(good.data(), good.size(), reference, error)) << error;
    // The cast avoids integer division, which would drop the fraction and blur the comparison with
    // 4.0.
    EXPECT_NEAR(static_cast<double>(reference.frames) / reference.frequency, 4.0, 0.05);

    // The last page claims 2^62 samples: the length is a hint, the decoded audio is what counts.
    std::vector<uint8_t> lying = good;
    // Each match overwrites the one before, so `last` ends at the final "OggS" mark in the file.
    // The bound `i + 4` keeps the compare inside the buffer.
    size_t last = 0;
    for (size_t i = 0; i + 4 <= lying.size(); ++i)
        if (std::memcmp(&lying[i], "OggS", 4) == 0) last = i;
    // Bytes 6 to 13 of a page are its 64-bit position, low byte first. Setting only the top one to
    // 0x40 gives 0x40 * 2^56 = 2^62.
    for (int k = 0; k < 8; ++k) lying[last + 6 + k] = k == 7 ? 0x40 : 0;
    // The checksum has to match again, or the decoder could discard the page for that reason and
    // the false length would never be tried.
    FixPageChecksum(lying, last);
    AudioDecoder::Result r;
    ASSERT_TRUE(AudioDecoder::Decode(lying.data(), lying.size(), r, error)) << error;
    // A true end position may trim the last block, and the false one no longer does, so a few more
    // frames than in the reference are allowed.
    EXPECT_GE(r.frames, reference.frames);
    EXPECT_LE(r.frames, reference.frames + 4096);

    // Cut anywhere (a 96-byte head among them) and bytes changed anywhere, headers most of all.
    std::mt19937 rng(22);
    // The generator has a fixed seed, so every run tries the same 200 variants and a failure can
    // be repeated. Every fourth one is a cut; the rest have bytes overwritten.
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bad = good;
        if (i % 4 == 0) {
            bad.resize(i == 0 ? 96 : rng() % good.size());
        } else {
            // Odd rounds aim at the first 4096 bytes, where the headers are, and the other rounds
            // that change bytes spread over the whole file.
            const size_t span = i % 2 ? 4096 : bad.size();
            for (int e = 1 + static_cast<int>(rng() % 8); e > 0; --e) bad[rng() % span] = static_cast<uint8_t>(rng());
            // With its checksum repaired, the first page can get past the container check, so the
            // damage reaches the code that parses the header itself.
            if (i % 3 == 0) FixPageChecksum(bad, 0);
        }
        AudioDecoder::Result out;
        std::string why;
        // Either outcome is accepted. A success must have a sample count that agrees with its
        // frames and channels, and a length bounded by the file's size; a failure must give a
        // reason.
        if (AudioDecoder::Decode(bad.data(), bad.size(), out, why)) {
            EXPECT_EQ(out.samples.size(), static_cast<size_t>(out.frames) * static_cast<size_t>(out.channels));
            EXPECT_LE(out.frames, static_cast<int>(bad.size()) * 2048);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}
