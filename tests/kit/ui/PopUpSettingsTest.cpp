/*
 * Exercises the settings popup against live audio, haptics and save services, from the stored
 * state it shows on opening to the ways it closes. A press on a switch flips its service, which
 * stores the value, then plays a slide animation and a positive or negative click. The tests read
 * the result on several sides: the service flag, the animator state, the clip on the effects
 * source and the level actually mixed. Animator requests are taken up on a later frame, so frames
 * must be stepped between a press and the check of its animation. The last test covers URL
 * escaping alone and needs no services.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "kit/ui/PopUpSettings.h"
#include "kit/ui/SettingsButton.h"
#include "services/CoreEvents.h"
#include "services/UIAnimator.h"
#include "services/Vostel.h"

using VTCore::UI::PopUpBase;
using VTUserInterface::PopUpSettings;

namespace {

class PopUpSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(720, 1280); }

    PopUpSettings* Open() {
        PopUpSettings* p = PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PATH, nullptr);
        EXPECT_NE(p, nullptr);
        s.Frames(30);  // past the intro
        return p;
    }
    // Peak level mixed over the next frames.
    float Listen(int frames = 5) {
        // Samples captured earlier are dropped first, so the peak covers just the frames stepped
        // here. The absolute value is taken because samples swing both ways around zero; silence
        // gives exactly 0.
        engine::AudioSystem::ClearCaptured();
        s.Frames(frames, 0.02f);
        float peak = 0;
        for (float v : engine::AudioSystem::captured()) peak = std::max(peak, std::fabs(v));
        return peak;
    }

    uitest::ServicesWorld s;
};

}  // namespace

TEST_F(PopUpSettingsTest, OpensShowingTheStoredSwitchesWithAPositiveClick) {
    // Set before the popup opens, because it picks each switch's resting state from the services
    // while opening. Sound is left untouched and so shows On.
    s.audio->SetMusicEnabled(false);
    s.haptics->SetEnabled(false);
    PopUpSettings* p = Open();
    // On and Off are the resting states shown at opening; a press plays SlideOn or SlideOff
    // instead.
    EXPECT_EQ(p->soundToggle()->GetCurrentAnim(), "On");
    EXPECT_EQ(p->musicToggle()->GetCurrentAnim(), "Off");
    EXPECT_EQ(p->hapticToggle()->GetCurrentAnim(), "Off");
    EXPECT_TRUE(p->hapticToggleGroup()->activeSelf());
    EXPECT_FALSE(uitest::Child(p, "Panel/Footer/FeedbackButton")->activeSelf());
    EXPECT_FALSE(uitest::Child(p, "Panel/Footer/PrivacyButton")->activeSelf());
    EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonPositive.clip());
}

TEST_F(PopUpSettingsTest, WithoutHapticSupportTheRowIsHiddenAndItsSwitchNotAnimated) {
    // Haptics is started again as unsupported before opening, since the popup decides then whether
    // to show the row.
    s.StartHaptics(false);
    PopUpSettings* p = Open();
    EXPECT_FALSE(p->hapticToggleGroup()->activeSelf());
    EXPECT_EQ(p->hapticToggle()->GetCurrentAnim(), "");
    // An empty current state alone could mean a request not yet taken up, so the incoming state is
    // checked as well.
    EXPECT_FALSE(p->hapticToggle()->hasIncomingState());
}

TEST_F(PopUpSettingsTest, SoundSwitchSilencesEffectsOnlyAndSurvivesARestart) {
    // Opened without the helper, whose 30 frames would let the opening click play before Listen
    // starts capturing.
    PopUpSettings* p = PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PATH, nullptr);
    EXPECT_GT(Listen(), 0.0f) << "the opening click is heard";
    // Lets the opening click fade and the intro end, so neither can disturb the silence check
    // after the tap.
    s.Frames(60);

    // The player taps the switch.
    uitest::Tap(s.world, uitest::Child(p, "Panel/SoundRow/Toggle"));
    s.Frames(1);
    EXPECT_FALSE(s.audio->SFXEnabled());
    EXPECT_TRUE(s.audio->MusicEnabled()) << "music is a switch of its own";
    // The mixer snapshot is named after what stays audible: with effects off and music on it is
    // Music.
    EXPECT_EQ(s.Snapshot(), "Music");
    EXPECT_EQ(p->soundToggle()->GetCurrentAnim(), "SlideOff");
    // The negative clip is still put on the source; the mixer keeps it from being heard.
    EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonNegative.clip());
    EXPECT_EQ(Listen(), 0.0f) << "the off click is already silenced";

    // Starting the audio service again makes it load its switches from the save store, so a flag
    // held only in memory would come back on.
    s.StartAudio();
    EXPECT_FALSE(s.audio->SFXEnabled()) << "kept in the save store";

    // The popup stays open across the restart, and its handler acts on the new audio service.
    p->OnSoundTogglePressed();
    s.Frames(2);
    EXPECT_TRUE(s.audio->SFXEnabled());
    EXPECT_EQ(p->soundToggle()->GetCurrentAnim(), "SlideOn");
    EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonPositive.clip());
    EXPECT_GT(Listen(), 0.0f);
}

TEST_F(PopUpSettingsTest, MusicAndHapticSwitchesFlipTheirServiceAndPersist) {
    PopUpSettings* p = Open();
    uitest::Tap(s.world, uitest::Child(p, "Panel/MusicRow/Toggle"));
    s.Frames(1);
    EXPECT_FALSE(s.audio->MusicEnabled());
    EXPECT_TRUE(s.audio->SFXEnabled());
    EXPECT_EQ(p->musicToggle()->GetCurrentAnim(), "SlideOff");

    uitest::Tap(s.world, uitest::Child(p, "Panel/HapticsRow/Toggle"));
    s.Frames(1);
    EXPECT_FALSE(s.haptics->Enabled());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(VTCore::Vostel::GetInt(VTHaptics::Haptics::HapticsManager::KEY_ENABLED, -1), 0);
    EXPECT_EQ(p->hapticToggle()->GetCurrentAnim(), "SlideOff");
    VTCore::Vostel::TriggerHaptics(VTHaptics::Haptics::HapticsManager::HapticType::LIGHT);
    // The recorder may hold pulses from earlier taps, so the check is only that the newest one is
    // not the LIGHT pulse just requested.
    EXPECT_TRUE(s.recorder->pulses().empty() ||
                s.recorder->pulses().back().type != static_cast<int>(VTCore::Vostel::HapticType::LIGHT))
        << "switched off: no pulse";

    // Stored values are read again by a restarted store.
    auto store = savetest::Restart(*s.core->GetSaveDataManager());
    // The restarted store has to be in place before StartAudio, which reads the switches from it.
    s.core->SetSaveDataManager(std::move(store));
    s.StartAudio();
    EXPECT_FALSE(s.audio->MusicEnabled());
    EXPECT_FALSE(s.haptics->Enabled());

    p->OnHapticTogglePressed();
    s.Frames(2);
    EXPECT_TRUE(s.haptics->Enabled());
    EXPECT_EQ(p->hapticToggle()->GetCurrentAnim(), "SlideOn");
}

TEST_F(PopUpSettingsTest, DoneCloseAndBackKeyCloseThroughTheOutro) {
    struct Way {
        const char* name;
        std::function<void(PopUpSettings*)> close;
    } ways[] = {
        {"done button", [&](PopUpSettings* p) { uitest::Tap(s.world, uitest::Child(p, "Panel/DoneButton")); }},
        {"close button", [&](PopUpSettings* p) { uitest::Tap(s.world, uitest::Child(p, "Panel/Header/CloseX")); }},
        {"back key", [&](PopUpSettings*) { VTCore::CoreEvents::SystemBackPressed.Raise(); }},
    };
    // Each way gets a new popup and its own counter. The active count must return to 0 at the end
    // of a round, or the next round would start with a popup left over.
    for (const auto& way : ways) {
        int closed = 0;
        PopUpSettings* p = PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PATH, [&] { ++closed; });
        s.Frames(30);
        // Watches for destruction: after the outro the raw pointer may not be used, but this
        // reference can still be tested.
        engine::Ref<PopUpSettings> alive(p);
        way.close(p);
        s.Frames(2);  // the animator takes the request, the UI animator then sees it playing
        EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonNegative.clip()) << way.name;
        EXPECT_EQ(p->GetComponent<VTCore::UI::UIAnimator>()->GetCurrentAnim(), "Outro") << way.name;
        s.Frames(30);
        EXPECT_EQ(closed, 1) << way.name;
        EXPECT_FALSE(alive) << way.name;
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << way.name;
    }
}

TEST_F(PopUpSettingsTest, TheSettingsButtonTemplateOpensThePopup) {
    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
    engine::GameObject* button = engine::Instantiate(engine::Resources::Load("Prefabs/Widgets/SettingsButton"));
    // Passing false keeps the template's local placement instead of preserving its world position
    // under the new parent.
    button->transform()->SetParent(canvas->transform(), false);
    s.Frames(2);
    uitest::Tap(s.world, button);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_NE(s.world.FindObjectOfType<PopUpSettings>(), nullptr);
}

TEST_F(PopUpSettingsTest, EmailFeedbackOfflineIsANegativeClick) {
    PopUpSettings* p = Open();
    // Reachability is set for the whole application, not for this popup, so it is put back before
    // the second press, which also leaves later tests online.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    p->OnEmailPressed();
    EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonNegative.clip());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    p->OnEmailPressed();
    EXPECT_EQ(s.EffectsClip(), s.sounds().ButtonPositive.clip());
}

TEST(PopUpSettingsEscapeTest, FormEscapesWithSpacesAsPercentTwenty) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hello world", "hello%20world"},
        {"a+b", "a%2Bb"},
        {"Bug report: v0.0.1", "Bug%20report%3A%20v0.0.1"},
        {"name@mail.com?x=1&y=2", "name%40mail.com%3Fx%3D1%26y%3D2"},
        {"safe-_.*", "safe-_.*"},
        {"", ""},
    };
    // Spaces become %20 and not the plus sign of form encoding, so a real plus has to turn into
    // %2B to stay distinct. Letters, digits and the marks - _ . * pass unchanged, and empty text
    // stays empty.
    for (const auto& c : cases) EXPECT_EQ(PopUpSettings::MyEscapeURL(c.in), c.out) << c.in;
}
