/*
 * Runs the audio service against the real mixer with a capture sink, so tests can measure what
 * would be heard. The fixture chooses the sink, then boots the service from the preferences on
 * disk; booting again stands for a restart of the game. Results are read in two ways: from a
 * channel's source, for clip, volume and playing state, and from the peak of the captured samples.
 * Fades, clip lengths and callbacks advance only when the world is stepped, so each test's frame
 * counts are part of its logic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SaveTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "services/AudioAccess.h"
#include "services/AudioAutoButton.h"
#include "services/AudioChannel.h"
#include "services/AudioInterface.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreUI.h"
#include "services/PopUpBase.h"
#include "services/SoundToggleWidget.h"
#include "services/Vostel.h"

using namespace VTAudio;
using VTCore::Vostel;

namespace {

// At exit engine/audio's mixer cache is destroyed after its list of live mixers when the first
// mixer of the run was loaded from a file, and the cached mixer's destructor then touches the gone
// list. Emptying the cache while both exist keeps this binary clean under the sanitizers.
class MixerCacheEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::AudioMixer::ClearCache(); }
};
// GoogleTest takes ownership of the environment, so it must not be deleted here. Registering it
// from a global's initialiser puts it in place before the tests run, and its teardown follows the
// last one.
[[maybe_unused]] ::testing::Environment* const g_mixerCache =
    ::testing::AddGlobalTestEnvironment(new MixerCacheEnvironment);

// Each sample has the same value, so the peak of a tone played at full volume is simply its level.
// A length of 0.1 s makes 4410 mono frames.
std::shared_ptr<engine::AudioClip> Tone(float seconds, float level = 0.5f) {
    int frames = static_cast<int>(seconds * 44100);
    std::vector<float> samples(static_cast<size_t>(frames), level);
    return engine::AudioClip::Create("tone", samples.data(), frames, 1, 44100);
}

AudioClipReference Ref(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f) {
    AudioClipReference r;
    r.volume = volume;
    r.SetClip(std::move(clip));
    return r;
}

// Looks at absolute values, so negative samples count too; an empty capture gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The preferences folder is a member, so each test starts from a fresh store that lasts as long as
// the test.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioSystem::UseCaptureSink();
        Boot();
    }
    // Creates the audio service as the start-up does, over the store as it is on disk.
    void Boot() {
        engine::PlayerPrefs::Reload();
        VTCore::Bootstrap::InitialiseCoreServices();
        // Made only on the first boot. A restart within a test keeps this component and swaps the
        // manager, so channel and source pointers from before the restart must be fetched again.
        if (!settings) settings = engine::GameObject::Create("Audio")->AddComponent<AudioInterface>();
        auto m = std::make_unique<AudioManager>();
        // Kept as a plain pointer before the ownership moves to the access object below.
        manager = m.get();
        manager->Initialise(settings);
        VTCore::Virovevi::Instance()->SetAudio(std::make_unique<VTCore::AudioAccess>(std::move(m)));
    }
    std::string Snapshot() const {
        auto* s = settings->GetAudioMixer()->currentSnapshot();
        return s ? s->name() : "";
    }
    // Peak level mixed over the next frames.
    float Listen(int frames = 5) {
        // Drops what was mixed earlier, so the peak covers just these frames. Listening also moves
        // the world on, by 0.1 s with the default of five.
        engine::AudioSystem::ClearCaptured();
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
        return Peak(engine::AudioSystem::captured());
    }

    engine::World world;
    savetest::PrefsFolder folder;
    AudioInterface* settings = nullptr;
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, ChannelsFollowTheMixerGroups) {
    ASSERT_EQ(manager->channelCount(), 3);
    EXPECT_EQ(manager->GetChannel(1)->gameObject()->name(), "Music Channel (1)");
    EXPECT_EQ(manager->GetChannel(2)->GetAudioMixerGroup()->name(), "SFX");
    EXPECT_EQ(manager->GetAudioSourceForChannel(0)->outputAudioMixerGroup()->name(), "Master");
    engine::LogCapture log;
    // The valid channels are 0 to 2, so 3 is the first index past the end. It yields null and one
    // logged error.
    EXPECT_EQ(manager->GetChannel(3), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(AudioManagerTest, SwitchesPickTheSnapshotAndSurviveARestart) {
    EXPECT_TRUE(manager->MusicEnabled());
    EXPECT_TRUE(manager->SFXEnabled());
    EXPECT_EQ(Snapshot(), "All") << "fresh install";

    // Each pair of switches has its own snapshot. The last case turns both on again, so the steps
    // after the loop start from "All".
    struct Case {
        bool music, sfx;
        const char* snapshot;
    } cases[] = {{true, false, "Music"}, {false, true, "SFX"}, {false, false, "None"}, {true, true, "All"}};
    for (const auto& c : cases) {
        manager->SetMusicEnabled(c.music);
        manager->SetSFXEnabled(c.sfx);
        EXPECT_EQ(Snapshot(), c.snapshot);
    }

    auto beep = Ref(Tone(1.0f));
    manager->SetMusicEnabled(false);
    Vostel::PlaySFX(beep);
    // The tone's level is 0.5, so 0.4 leaves some room for the mixer while ruling out silence.
    EXPECT_GT(Listen(), 0.4f) << "music off, effects on: effects are audible";

    manager->SetSFXEnabled(false);
    manager->SetMusicEnabled(true);
    // Booting reads the store from disk again, so without this save the switches would be lost.
    Vostel::Save();
    Boot();
    EXPECT_TRUE(manager->MusicEnabled());
    EXPECT_FALSE(manager->SFXEnabled());
    EXPECT_EQ(Snapshot(), "Music");
    EXPECT_EQ(Vostel::GetInt("SFX_ENABLED", -1), 0);
    Listen(2);  // the first run's beep fades out over the first mix after the switch
    Vostel::PlaySFX(beep);
    EXPECT_LT(Listen(), 1e-4f) << "effects off: silent, though the play was not refused";
    // The switch works through the mixer's snapshot and not by refusing the request, so the source
    // plays on unheard.
    EXPECT_TRUE(manager->GetAudioSourceForChannel(2)->isPlaying());
}

TEST_F(AudioManagerTest, PlayOnABusyChannelNeedsForce) {
    auto first = Ref(Tone(1.0f));
    auto second = Ref(Tone(1.0f));
    engine::AudioSource* sfx = manager->GetAudioSourceForChannel(2);
    int calls = 0;
    Vostel::PlaySFX(first);
    // The first tone lasts 1 s and no frame has passed, so the channel is busy and this request is
    // dropped along with its callback.
    Vostel::PlaySFX(second, 0, false, false, [&] { ++calls; });
    EXPECT_EQ(sfx->clip(), first.clip()) << "dropped";
    Vostel::PlaySFX(second, 0, true);
    EXPECT_EQ(sfx->clip(), second.clip()) << "replaced at once";
    // These 1.2 s outlast both tones, so a callback that was still waiting would have run by now.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_EQ(calls, 0) << "a dropped request's callback never runs";

    AudioClipReference none;
    Vostel::PlaySFX(none);
    EXPECT_EQ(sfx->clip(), second.clip()) << "no clip, nothing happens";
}

TEST_F(AudioManagerTest, EndCallbackFollowsTheClipLengthAndTheLatestCallback) {
    auto shortClip = Ref(Tone(0.1f));
    std::vector<std::string> calls;
    Vostel::PlaySFX(shortClip, 0, true, false, [&] { calls.push_back("first"); });
    world.Step(0.05f);
    Vostel::PlaySFX(Ref(Tone(1.0f)), 0, true, false, [&] { calls.push_back("second"); });
    // With the earlier 0.05 s this reaches 0.15 s: past the end of the 0.1 s clip, but far from
    // the end of the 1 s one.
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    // The first clip's wait is not cancelled: it calls the callback that is current, early.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "second");
    Vostel::StopSFX();
    // Another 1.2 s takes the clock beyond the second clip's own wait, which adds the second call
    // even though the sound was stopped.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_EQ(calls.size(), 2u) << "stopping does not cancel the pending callback";
}

TEST_F(AudioManagerTest, OutOfRangeChannelPlaysAOneShotAtTheOrigin) {
    int before = engine::AudioSystem::Get()->sourceCount();
    manager->Play(Ref(Tone(0.5f)), 7);
    world.Step(0.02f);
    // The extra source is the one-shot's own. Channel 2 stays idle, so the request was not
    // redirected to an existing channel.
    EXPECT_EQ(engine::AudioSystem::Get()->sourceCount(), before + 1);
    EXPECT_FALSE(manager->GetAudioSourceForChannel(2)->isPlaying());
    manager->Stop(7);  // ignored
}

TEST_F(AudioManagerTest, VolumesFadeAndTheNextPlayRestoresClipTimesBaseVolume) {
    engine::AudioSource* sfx = manager->GetAudioSourceForChannel(2);
    manager->GetChannel(2)->SetVolume(0.8f);
    Vostel::PlaySFX(Ref(Tone(2.0f), 0.5f));
    // Base volume 0.8 times the clip's 0.5. Setting the channel's volume afterwards changes the
    // source but not the base, which is why the next play comes back to 0.4.
    EXPECT_FLOAT_EQ(sfx->volume(), 0.4f);
    Vostel::SetChannelVolume(2, 0.5f);
    EXPECT_FLOAT_EQ(sfx->volume(), 0.5f);
    Vostel::PlaySFX(Ref(Tone(2.0f), 0.5f));
    EXPECT_FLOAT_EQ(sfx->volume(), 0.4f) << "the 0.5 is gone";

    Vostel::SetChannelVolumeInTime(2, 0.0f, 0.4f);
    world.Step(0.1f);
    // The fade runs from 0.4 to 0 in 0.4 s, so each 0.1 s takes off 0.1.
    EXPECT_NEAR(sfx->volume(), 0.3f, 1e-4f) << "a quarter of the way after 0.1 s";
    // Brings the total to 0.6 s, past the end of the fade, so a fade that overshot its target
    // would show.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FLOAT_EQ(sfx->volume(), 0.0f) << "ends exactly on the target";
}

TEST_F(AudioManagerTest, AutoButtonClicksOnlyForUntaggedControls) {
    auto click = Ref(Tone(0.05f));
    settings->soundList().AutoButton = click;
    engine::GameObject::Create("AutoButton")->AddComponent<AudioAutoButton>();
    engine::Screen::SetSize(800, 600);
    engine::Canvas* canvas = engine::UI::CreateCanvas("UI");
    // The anchors span the left half of the 800 x 600 screen. A press at x = 100 therefore lands
    // on the button and one at x = 700 lands beside it.
    engine::RectTransform* rect =
        engine::UI::CreateRect("Button", canvas->rectTransform(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    rect->gameObject()->AddComponent<engine::Image>();
    rect->gameObject()->AddComponent<engine::Button>();
    auto press = [&](engine::Vector2 where) {
        engine::Input::QueueMousePosition(where);
        engine::Input::QueueMouseButton(0, true);
        // Measured before the release, because the next Listen clears the capture. The louder of
        // the two is returned, so the click may sound on either. The ten frames after the release
        // last 0.2 s, longer than the 0.05 s click, so nothing carries over into the next press.
        float level = Listen(1);
        engine::Input::QueueMouseButton(0, false);
        return std::max(level, Listen(10));
    };
    EXPECT_GT(press({100, 300}), 0.2f) << "a plain button clicks";
    rect->gameObject()->SetTag(AudioAutoButton::TAG_NO_SOUND);
    EXPECT_LT(press({100, 300}), 1e-4f) << "tagged: no click";
    EXPECT_LT(press({700, 300}), 1e-4f) << "a tap where no control is: no click";
    // Queued input is shared by the whole process and would otherwise reach later tests.
    engine::Input::Reset();
}

TEST_F(AudioManagerTest, SoundToggleTurnsMusicAndEffectsTogether) {
    engine::GameObject* widgetObject = engine::GameObject::Create("Toggle");
    // Inactive until its two visuals are set, so the widget has them when it is first activated.
    widgetObject->SetActive(false);
    auto* widget = widgetObject->AddComponent<SoundToggleWidget>();
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    widget->SetVisuals(on, off);
    widgetObject->SetActive(true);
    world.Step(0.02f);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // One press must turn off both switches and swap the visuals. The second press below brings
    // both back.
    widget->OnMusicTooglePressed();
    EXPECT_FALSE(manager->MusicEnabled());
    EXPECT_FALSE(manager->SFXEnabled());
    EXPECT_EQ(Snapshot(), "None");
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    widget->OnMusicTooglePressed();
    EXPECT_TRUE(manager->MusicEnabled() && manager->SFXEnabled());
}

TEST_F(AudioManagerTest, ClosingAPopupPlaysTheNegativeButtonSound) {
    // The popup is set up through the core UI, which the fixture's boot does not add, so this test
    // supplies one first.
    auto ui = std::make_unique<VTCore::CoreUI>();
    ui->Initialise(nullptr);
    VTCore::Virovevi::Instance()->Core()->SetCoreUI(std::move(ui));
    // Gives the list entry a real clip; with an empty one the play request would do nothing and
    // the check below could not tell.
    settings->soundList().ButtonNegative = Ref(Tone(0.2f));
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->AddComponent<VTCore::UI::PopUpBase>();
    VTCore::UI::PopUpBase* p = VTCore::UI::PopUpBase::InitialisePopup<VTCore::UI::PopUpBase>(popup, nullptr);
    ASSERT_NE(p, nullptr);
    p->Close();
    // Compares the clip objects themselves, so another sound of the same length would not pass.
    EXPECT_EQ(manager->GetAudioSourceForChannel(2)->clip(), settings->soundList().ButtonNegative.clip());
    EXPECT_TRUE(manager->GetAudioSourceForChannel(2)->isPlaying());
}
