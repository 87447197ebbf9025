/*
 * Plays constant-level clips through sources, mixer groups and a listener, and measures what the
 * audio system puts out. The fixture selects the capture sink; its tests step the world in 10 ms
 * frames and read AudioSystem::captured() for level, starting point or silence. The sink and that
 * buffer are static state, so a test clears the buffer before it starts a new measurement. The
 * tests outside the fixture look at the sinks themselves: how the clock advances, and whether
 * playback moves the same way when nothing is mixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kRate = AudioSystem::kOutputRate;

// A steady tone-free level is easiest to measure: every sample of the clip is `level`.
std::shared_ptr<AudioClip> Flat(float seconds, float level = 0.5f) {
    // Mono at the output rate, so at pitch 1 one clip sample fills one output frame: 0.5 s is
    // 22050 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * kRate), level);
    return AudioClip::Create("flat", samples.data(), static_cast<int>(samples.size()), 1, kRate);
}

// Gives each test a world with a capture sink, a mixer with Music and SFX side by side under the
// master, and one source without clip or group. The "Music" snapshot silences SFX and leaves Music
// alone.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::UseCaptureSink();
        mixer = AudioMixer::Create("Game");
        music = mixer->AddGroup("Music");
        sfx = mixer->AddGroup("SFX");
        mixer->AddSnapshot("All");
        auto musicOnly = mixer->AddSnapshot("Music");
        musicOnly->SetGroupVolumeDb(sfx->index(), -80.0f);
        source = GameObject::Create("Channel")->AddComponent<AudioSource>();
    }
    // Steps whole 10 ms frames (441 output frames each).
    void Run(float seconds) {
        // Rounds because a float division can land just under a whole number, and a plain cast
        // would then run one frame too few.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01f)); ++i) world.Step(0.01f);
    }
    // Left-channel frames that carry sound.
    static int Audible(const std::vector<float>& s) {
        // Captured samples are interleaved left and right, so stepping by two visits one sample
        // per frame.
        int n = 0;
        for (size_t i = 0; i < s.size(); i += 2) n += std::abs(s[i]) > 1e-6f;
        return n;
    }
    // Returns a frame index, not a sample index, so it compares directly with a delay in samples;
    // -1 means silence throughout.
    static int FirstAudible(const std::vector<float>& s) {
        for (size_t i = 0; i < s.size(); i += 2)
            if (std::abs(s[i]) > 1e-6f) return static_cast<int>(i / 2);
        return -1;
    }

    // Declared first, so it is built before SetUp creates objects and destroyed after the mixer
    // pointers below are released.
    World world;
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> music, sfx;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SnapshotsDecideWhetherEffectsAreHeard) {
    source->SetOutputAudioMixerGroup(sfx);
    source->SetClip(Flat(1.0f));
    source->SetLoop(true);
    auto* song = GameObject::Create("Music")->AddComponent<AudioSource>();
    song->SetOutputAudioMixerGroup(music);
    song->SetClip(Flat(1.0f, 0.25f));
    song->SetLoop(true);

    mixer->FindSnapshot("All")->TransitionTo(0.0f);
    source->Play();
    Run(0.1f);
    EXPECT_NEAR(AudioSystem::captured().back(), 0.5f, 1e-5f);

    mixer->FindSnapshot("Music")->TransitionTo(0.0f);
    Run(0.01f);  // the gain ramps down over one mix to avoid a click
    // Drops the ramp's samples, which would otherwise count as audible.
    AudioSystem::ClearCaptured();
    Run(0.1f);
    EXPECT_EQ(Audible(AudioSystem::captured()), 0);
    EXPECT_TRUE(source->isPlaying());  // silence comes from the mixer, not from stopping

    song->Play();
    AudioSystem::ClearCaptured();
    Run(0.1f);
    // The effect is still looping at zero gain; if it were heard, the sum would be 0.75.
    EXPECT_NEAR(AudioSystem::captured().back(), 0.25f, 1e-5f);  // music only
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheDurationAndDelaysStartLate) {
    source->SetClip(Flat(0.5f));
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s: still playing at 0.2 s, over by 0.3 s, with 11025
    // audible frames.
    Run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(Audible(AudioSystem::captured()), kRate / 4, 2);

    struct DelayCase {
        const char* what;
        // Chooses the call: true passes `amount` as seconds to PlayDelayed, false as samples to
        // Play.
        bool seconds;
        double amount;
        int expectedStart;
    };
    // At 441 frames per mix, 4410 and 2205 fall exactly on a mix boundary. 1000 does not: two
    // mixes pass in silence and sound begins 118 frames into the third.
    const DelayCase delays[] = {
        {"PlayDelayed(0.1)", true, 0.1, kRate / 10},
        {"Play(2205 samples)", false, 2205, 2205},
        {"a delay longer than one mix", false, 1000, 1000},
    };
    for (const auto& d : delays) {
        AudioSystem::ClearCaptured();
        // The first half of the test left the pitch at 2.
        source->SetPitch(1.0f);
        if (d.seconds)
            source->PlayDelayed(static_cast<float>(d.amount));
        else
            source->Play(static_cast<uint64_t>(d.amount));
        EXPECT_TRUE(source->isPlaying()) << d.what;  // waiting counts as playing
        Run(0.2f);
        EXPECT_EQ(FirstAudible(AudioSystem::captured()), d.expectedStart) << d.what;
        // The clip is still sounding after 0.2 s, so it has to be stopped before the next case
        // measures its silence.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PlaybackControlsAndOneShots) {
    source->SetClip(Flat(0.2f));
    source->SetVolume(0.5f);
    source->Play();
    Run(0.05f);
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
    EXPECT_NEAR(AudioSystem::captured().back(), 0.25f, 1e-5f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Run(0.1f);
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);  // paused sources hold
    source->UnPause();
    // 0.15 s of the clip was left when it was paused.
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying());  // ran out

    // One-shots layer over each other and do not make the source "playing".
    AudioSystem::ClearCaptured();
    source->PlayOneShot(Flat(0.05f, 0.25f), 1.0f);
    source->PlayOneShot(Flat(0.05f, 0.25f), 0.5f);
    EXPECT_FALSE(source->isPlaying());
    Run(0.02f);
    // The source's volume of 0.5 scales both shots on top of their own volumes, giving 0.1875. The
    // main clip has ended and adds nothing.
    EXPECT_NEAR(AudioSystem::captured().back(), 0.5f * (0.25f + 0.125f), 1e-5f);
    source->Stop();  // stops one-shots too
    AudioSystem::ClearCaptured();
    Run(0.02f);
    EXPECT_EQ(Audible(AudioSystem::captured()), 0);

    // Muted and looping: silent, yet time wraps around.
    source->SetMute(true);
    source->SetLoop(true);
    source->Play();
    Run(0.3f);
    EXPECT_TRUE(source->isPlaying());
    // 0.3 s through a 0.2 s clip wraps once and lands at 0.1 s.
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
    EXPECT_EQ(Audible(AudioSystem::captured()), 0);

    // A disabled source refuses to play, with a warning.
    source->SetEnabled(false);
    // Opened after SetEnabled, so the count covers the refused Play alone.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(AudioSourceTest, ClipAtPointFadesWithDistanceAndCleansUp) {
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    ears->transform()->SetPosition({0, 0, -4});
    AudioSource::PlayClipAtPoint(Flat(0.1f), Vector3::zero(), 1.0f);
    ASSERT_NE(GameObject::Find("One shot audio"), nullptr);
    Run(0.05f);
    // Four units away with full volume within one unit: a quarter, straight ahead on both sides.
    const auto& s = AudioSystem::captured();
    // 0.5 times a quarter is 0.125; the second sample from the end is the left channel, the last
    // one the right.
    EXPECT_NEAR(s[s.size() - 2], 0.125f, 1e-4f);
    EXPECT_NEAR(s.back(), 0.125f, 1e-4f);
    // 0.15 s in all outlasts the 0.1 s clip, after which the helper object must be gone.
    Run(0.1f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST(AudioSinkTest, TimeAdvancesWithFramesOnEverySink) {
    // The checks rely on a new world starting on the null sink with the clock at zero.
    World world;
    EXPECT_STREQ(AudioSystem::sinkName(), "null");
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // One second to within a single output frame; each step is worth 735 frames.
    EXPECT_NEAR(AudioSystem::dspTime(), 1.0, 1.0 / kRate);
    EXPECT_TRUE(AudioSystem::captured().empty());

    // The device sink is fed from the queue; with SDL's dummy driver it runs without hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioSystem::UseDeviceSink()) GTEST_SKIP() << "no SDL audio driver available";
    EXPECT_STREQ(AudioSystem::sinkName(), "sdl");
    auto* source = GameObject::Create("Beep")->AddComponent<AudioSource>();
    source->SetClip(Flat(0.1f));
    source->Play();
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    // The clock is not reset by changing sinks, so ten more steps carry it past the first second.
    EXPECT_GT(AudioSystem::dspTime(), 1.0);
    AudioSystem::UseNullSink();
}

}  // namespace

// The null sink skips the mixing nobody hears: playback must still move on exactly as it does
// when every sample is computed (looping at an odd pitch, a delayed start, a one-shot that ends).
TEST(AudioSinkTest, NullSinkMovesPlaybackOnExactlyAsMixing) {
    // What is compared after each frame; the defaulted equality takes in every member, so a field
    // added here is compared too.
    struct State {
        int loopSamples, delayedSamples;
        bool loopPlaying, delayedPlaying, mainPlaying;
        bool operator==(const State&) const = default;
    };
    // Plays the same scene with or without mixing. The world is local, so the second run starts
    // from new objects and a new clock.
    auto play = [](bool capture) {
        World world;
        if (capture) AudioSystem::UseCaptureSink();
        auto* loop = GameObject::Create("Loop")->AddComponent<AudioSource>();
        loop->SetClip(Flat(0.07f));
        loop->SetLoop(true);
        // 735 output frames at this pitch advance the clip by 1006.95 samples, so both paths must
        // carry the same fraction from frame to frame and across the loop.
        loop->SetPitch(1.37f);
        loop->Play();
        auto* delayed = GameObject::Create("Delayed")->AddComponent<AudioSource>();
        delayed->SetClip(Flat(0.3f));
        delayed->PlayDelayed(0.05f);
        auto* shot = GameObject::Create("Shot")->AddComponent<AudioSource>();
        shot->SetClip(Flat(0.12f));
        shot->Play();
        shot->PlayOneShot(Flat(0.05f), 0.5f);
        std::vector<State> states;
        for (int i = 0; i < 40; ++i) {
            world.Step(1.0f / 60.0f);
            states.push_back({loop->timeSamples(), delayed->timeSamples(), loop->isPlaying(), delayed->isPlaying(),
                              shot->isPlaying()});
        }
        EXPECT_EQ(AudioSystem::captured().empty(), !capture);
        EXPECT_NEAR(AudioSystem::dspTime(), 40.0 / 60.0, 1.0 / kRate);
        return states;
    };
    const std::vector<State> mixed = play(true);
    const std::vector<State> skipped = play(false);
    ASSERT_EQ(mixed.size(), skipped.size());
    for (size_t i = 0; i < mixed.size(); ++i) EXPECT_TRUE(mixed[i] == skipped[i]) << "after frame " << i + 1;
    // 40 frames are about 0.67 s: the 0.12 s clip and the delayed one, done at 0.35 s, have both
    // ended.
    EXPECT_FALSE(mixed.back().mainPlaying);
    EXPECT_FALSE(mixed.back().delayedPlaying);
    EXPECT_TRUE(mixed.back().loopPlaying);
}
