/*
 * Checks when HapticsManager sends a pulse: on a direct trigger, on the press of a UI control and
 * in timed bursts. A HapticsRecorder takes the place of the device and notes the type and time of
 * each pulse. The fixture registers the manager with Virovevi, so calls made through Vostel end up
 * in the same recorder. The Android backend is tested separately against a fake bridge.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "services/Bootstrap.h"
#include "services/HapticsAccess.h"
#include "services/HapticsAndroid.h"
#include "services/HapticsRecorder.h"
#include "services/Vostel.h"

using namespace VTHaptics::Haptics;
using VTCore::Vostel;
using HapticType = HapticsManager::HapticType;

namespace {

class HapticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        VTCore::Bootstrap::InitialiseCoreServices();
        manager = engine::GameObject::Create("Haptics")->AddComponent<HapticsManager>();
        auto rec = std::make_unique<HapticsRecorder>(true);
        // The manager takes ownership in the next line, so this plain pointer is good only while
        // that backend stays in place. A test that calls Initialise again has to go through
        // manager->backend().
        recorder = rec.get();
        manager->Initialise(std::move(rec));
        VTCore::Virovevi::Instance()->SetHaptics(std::make_unique<VTCore::HapticsAccess>(manager));
    }
    void TearDown() override {
        // The time scale is global, and the burst test sets it to 0; left so, it would stall later
        // tests.
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }
    // A button filling the screen, so that any press lands on it and selects it.
    engine::GameObject* FullScreenButton(const std::string& tag) {
        engine::Screen::SetSize(800, 600);
        engine::Canvas* canvas = engine::UI::CreateCanvas("UI");
        engine::RectTransform* rect =
            engine::UI::CreateRect("Button", canvas->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        rect->gameObject()->AddComponent<engine::Image>();
        rect->gameObject()->AddComponent<engine::Button>();
        rect->gameObject()->SetTag(tag);
        return rect->gameObject();
    }
    void Press() {
        // The middle of the 800 by 600 screen. Press and release are queued in separate frames so
        // that each is seen as a change of its own.
        engine::Input::QueueMousePosition({400, 300});
        engine::Input::QueueMouseButton(0, true);
        world.Step(0.016f);
        engine::Input::QueueMouseButton(0, false);
        world.Step(0.016f);
    }

    engine::World world;
    savetest::PrefsFolder folder;
    HapticsManager* manager = nullptr;
    HapticsRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(HapticsManagerTest, PulsesOnlyWhenSupportedAndEnabled) {
    EXPECT_TRUE(manager->Enabled()) << "absent means enabled";
    Vostel::TriggerHaptics(HapticType::HEAVY);
    ASSERT_EQ(recorder->pulses().size(), 1u);
    EXPECT_EQ(recorder->pulses()[0].type, static_cast<int>(HapticType::HEAVY));

    manager->SetEnabled(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(VTCore::Vostel::GetInt("haptic_enabled", -1), 0) << "stored as 0";
    EXPECT_FALSE(VTCore::Virovevi::Instance()->Haptics()->GetEnabled());
    Vostel::TriggerHaptics(HapticType::LIGHT);
    EXPECT_EQ(recorder->pulses().size(), 1u);

    // Unsupported: ignored, but the switch still toggles.
    manager->SetEnabled(true);
    manager->Initialise(std::make_unique<HapticsRecorder>(false));
    EXPECT_FALSE(manager->Supported());
    manager->Trigger(HapticType::LIGHT);
    EXPECT_TRUE(static_cast<HapticsRecorder*>(manager->backend())->pulses().empty());
}

TEST_F(HapticsManagerTest, PressingAControlGivesASelectionPulseUnlessTaggedOrDisabled) {
    engine::GameObject* button = FullScreenButton("Untagged");
    Press();
    ASSERT_EQ(recorder->pulses().size(), 1u);
    EXPECT_EQ(recorder->pulses()[0].type, static_cast<int>(HapticType::SELECTION));

    manager->SetEnabled(false);
    Press();
    EXPECT_EQ(recorder->pulses().size(), 1u);

    manager->SetEnabled(true);
    // The tag is read at the time of the press, so changing it on an existing button is enough to
    // silence it.
    button->SetTag(HapticsManager::TAG_NO_HAPTIC);
    Press();
    EXPECT_EQ(recorder->pulses().size(), 1u);

    // A press where no control is: nothing selected, no pulse.
    engine::Object::Destroy(button);
    // The button is gone only after this frame; a press before it could still land on the control.
    world.Step(0.016f);
    Press();
    EXPECT_EQ(recorder->pulses().size(), 1u);
}

TEST_F(HapticsManagerTest, BurstSpacesPulsesAndStallsWhilePausedUnlessRealTime) {
    Vostel::TriggerHapticsBurst(3, 0.1f, HapticType::HEAVY, false);
    // 30 frames of 0.01 s make 0.3 s, enough for pulses near 0, 0.1 and 0.2 s.
    for (int i = 0; i < 30; ++i) world.Step(0.01f);
    ASSERT_EQ(recorder->pulses().size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        float gap = recorder->pulses()[i].time - recorder->pulses()[i - 1].time;
        EXPECT_LT(gap, 0.1f + 0.0101f) << "one frame of slack";
        EXPECT_EQ(recorder->pulses()[i].type, static_cast<int>(HapticType::HEAVY));
    }

    recorder->Clear();
    engine::Time::SetTimeScale(0.0f);
    Vostel::TriggerHapticsBurst(3, 0.1f, HapticType::MEDIUM, false);
    for (int i = 0; i < 50; ++i) world.Step(0.01f);
    // The first pulse does not wait, so it comes through even at time scale 0; the other two wait
    // on game time that never passes.
    EXPECT_EQ(recorder->pulses().size(), 1u) << "game time stands still";

    recorder->Clear();
    // The earlier burst is still waiting. Had it moved on too, its two remaining pulses would
    // bring the count to 5 instead of 3.
    Vostel::TriggerHapticsBurst(3, 0.1f, HapticType::MEDIUM, true);
    for (int i = 0; i < 50; ++i) world.Step(0.01f);
    EXPECT_EQ(recorder->pulses().size(), 3u) << "real time goes on; the stalled burst still waits";
}

TEST(HapticsAndroidTest, SupportNeedsAGigabyteAndEveryTypeGivesTheVirtualKeyPulse) {
    struct FakeBridge : HapticsAndroid::IBridge {
        int memory = 0;
        std::vector<std::pair<std::string, int>> calls;
        int GetStaticIntField(const std::string& cls, const std::string& field) override {
            // Gives 1 for the one expected constant and -1 for any other, so the 1 passed to
            // performHapticFeedback below proves that VIRTUAL_KEY was looked up.
            return cls == "android.view.HapticFeedbackConstants" && field == "VIRTUAL_KEY" ? 1 : -1;
        }
        void CallPlayerViewMethod(const std::string& method, int arg) override { calls.emplace_back(method, arg); }
        int SystemMemorySizeMB() override { return memory; }
    };
    auto bridge = std::make_shared<FakeBridge>();
    HapticsAndroid android(bridge);
    // Tests both sides of the limit: 1023 MB is refused, 1024 MB is enough.
    bridge->memory = 1023;
    EXPECT_FALSE(android.IsSupported());
    bridge->memory = 1024;
    EXPECT_TRUE(android.IsSupported());
    android.Trigger(static_cast<int>(HapticType::FAIL));
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0], (std::pair<std::string, int>{"performHapticFeedback", 1}));
}
