#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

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

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> b;
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
    return b;
}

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
    extensible.format = 0xFFFE;
    WavSpec extensibleFloat;
    extensibleFloat.format = 0xFFFE;
    extensibleFloat.subFormat = 3;
    extensibleFloat.bits = 32;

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

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> cut = MakeWav(WavSpec{}, pcm);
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
    };
    for (const auto& c : cases) {
        AudioDecoder::Result r;
        std::string error;
        EXPECT_FALSE(AudioDecoder::Decode(c.file.data(), c.file.size(), r, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // A data chunk that claims more than the file holds plays what is there, with a warning.
    WavSpec lying;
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
    for (int i = 0; i < 2205; ++i) ramp.push_back(static_cast<int16_t>(i * 10));
    auto file = MakeWav(WavSpec{}, Pcm16(ramp));  // 0.1 s at 22.05 kHz
    auto clip = AudioClip::FromMemory(file, "ramp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    EXPECT_EQ(clip->outputFrames(), 4410);
    // Every other output frame is an original sample, the ones between are halfway.
    EXPECT_NEAR(clip->data()[200], 100 * 10 / 32768.0f, 1e-6f);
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
        for (int i = 0; i < clip->outputFrames() * clip->channels(); ++i)
            peak = std::max(peak, std::abs(clip->data()[i]));
        EXPECT_GT(peak, 0.1f) << n;
    }
    auto music = AudioClip::Load("Sounds/MusicMain");
    EXPECT_EQ(music, AudioClip::Load("Sounds/MusicMain.ogg"));  // cached by file
    EXPECT_NEAR(music->length(), 4.0f, 0.05f);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchSound"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
