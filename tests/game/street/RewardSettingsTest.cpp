// The reward loop's settings and its memory: effects switched off in the settings popup silence the
// game's sounds (read from the capture sink), and a relaunch on the same data folder finds the
// same coins, upgrades, truck colour and settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "StreetFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/GameScreen.h"
#include "game/street/Bin.h"
#include "game/street/TruckPaint.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/ui/PopUpSettings.h"
#include "services/AudioAccess.h"
#include "services/HapticsManager.h"
#include "services/HapticsRecorder.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using namespace engine;
using ArmState = GarbageTruckArm::States;

namespace {

// Checks that the settings really reach sound and vibration, and that progress outlives the world
// it was made in. The sound test sends audio to a capture sink, empties one bin with effects on
// and another with them off, and compares the loudest samples and the recorded pulses. The
// relaunch test runs two worlds one after the other on one data folder, with a save between them.
// Peak takes the largest absolute sample and gives 0 for an empty capture.
float Peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

// A street fixture whose sound goes into a buffer the tests can read.
class RewardSoundTest : public StreetFixture {
protected:
    void OnLoaded() override { AudioSystem::UseCaptureSink(); }
    // Grabs and empties the bin, and gives back the loudest sample heard meanwhile.
    float EmptyAndListen(const char* name) {
        Bin* bin = FindComponent<Bin>(name);
        EXPECT_NE(bin, nullptr);
        // The 0 returned here would pass for silence, but the expectation above has already failed
        // the test.
        if (!bin) return 0.0f;
        DriveTo(bin->transform());
        // Cleared after the drive, so that the sounds of driving there do not count towards the
        // peak.
        AudioSystem::ClearCaptured();
        Press(GameScreenButtonType::Arm);
        EXPECT_TRUE(StepUntil([&] { return !bin->trashInside(); }, 8.0f));
        // The coins sound after the tip; without these steps the peak would be read too early to
        // include them.
        Step(20);
        float peak = Peak(AudioSystem::captured());
        EXPECT_TRUE(ArmReaches(ArmState::IDLE, 10.0f));
        Release(GameScreenButtonType::Arm);
        Step(20);
        return peak;
    }
};

}  // namespace

TEST_F(RewardSoundTest, EffectsAndVibrationSwitchedOffInTheSettingsSilenceGrabTipAndCoins) {
    // Music off, so that what is heard is effects alone; the start screen's hint finishes typing.
    VTCore::Virovevi::Instance()->Audio()->SetMusicEnabled(false);
    // A device that vibrates, recorded.
    auto* haptics = VTHaptics::Haptics::HapticsManager::Instance();
    auto recorder = std::make_unique<VTHaptics::Haptics::HapticsRecorder>(true);
    // The manager takes ownership with the move below; this plain pointer stays usable for as long
    // as the manager keeps the recorder.
    auto* pulses = recorder.get();
    haptics->Initialise(std::move(recorder));
    haptics->SetEnabled(true);
    Step(240);
    StartGame();
    // Drops any pulses from starting the game, leaving those of the lift.
    pulses->Clear();
    EXPECT_GT(EmptyAndListen("Bin01"), 0.01f) << "the grab, the tip and the coins are heard";
    EXPECT_GE(pulses->pulses().size(), 2u) << "and felt: the grab and the coins";

    // Through the game screen's settings (the pause) and the popup's effects switch.
    auto* game = dynamic_cast<GameScreen*>(CurrentScreen());
    ASSERT_NE(game, nullptr);
    game->OpenSettings();
    Step(30);
    auto* popup = world.FindObjectOfType<VTUserInterface::PopUpSettings>();
    ASSERT_NE(popup, nullptr);
    // These flip the switches rather than set them, so both must be on beforehand; the two checks
    // after them confirm the result.
    popup->OnSoundTogglePressed();
    popup->OnHapticTogglePressed();
    EXPECT_FALSE(VTCore::Virovevi::Instance()->Audio()->SFXEnabled());
    EXPECT_FALSE(haptics->Enabled());
    popup->OnClosePressed();
    Step(60);
    // Asserted because the second bin can only be reached once the game runs again.
    ASSERT_FALSE(game->paused());
    Step(60);  // the mixer's snapshot takes over
    pulses->Clear();
    // Another bin, since the first is already empty and would be silent anyway. The limit is a
    // tenth of the level that counted as heard above.
    EXPECT_LT(EmptyAndListen("Bin02"), 0.001f) << "silent with effects off";
    EXPECT_TRUE(pulses->pulses().empty()) << "still with vibration off";
    // The switches are put back so that later tests start with sound and vibration on.
    haptics->SetEnabled(true);
    VTCore::Virovevi::Instance()->Audio()->SetSFXEnabled(true);
    VTCore::Virovevi::Instance()->Audio()->SetMusicEnabled(true);
}

TEST(RewardRelaunchTest, AFreshWorldOnTheSameDataFolderFindsCoinsUpgradesColourAndSettings) {
    // A writable array, because mkdtemp fills in the X characters in place. The new folder is
    // empty, so nothing is stored at the start.
    char pattern[] = "/tmp/gt-relaunch-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    Application::SetPersistentDataPath(folder);
    Input::Reset();
    // Looked up on each call, so neither world uses an instance kept from the other.
    auto upgrades = [] { return VTGameplay::UpgradeManager::Instance(); };
    int64_t money = 0;
    {
        World world;
        // Reads the stored values from the folder just set, in place of those still in memory.
        PlayerPrefs::Reload();
        ASSERT_TRUE(SceneManager::LoadScene("Street"));
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
        VTGameplay::SimpleBank::Instance()->AddMoney(5000);
        const int64_t cost = upgrades()->GetCost(ProjectUpgrades::UPGRADE_EXAMPLE1);
        ASSERT_TRUE(VTGameplay::SimpleBank::Instance()->Purchase(cost));
        upgrades()->Upgrade(ProjectUpgrades::UPGRADE_EXAMPLE1);
        VTGameplay::CosmeticManager::Instance()->UnlockItemWithClientID("truck_ocean", true);
        VTCore::Virovevi::Instance()->Audio()->SetSFXEnabled(false);
        // A single step has to be enough for the truck to take on the new colour.
        world.Step(1.0f / 60.0f);
        TruckPaint* paint = world.FindObjectOfType<TruckPaint>();
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->applied(), "truck_ocean") << "painted at once";
        // Read after the purchase, so the balance to be found again includes the spending as well
        // as the gift.
        money = VTGameplay::SimpleBank::Instance()->Money();
        // What the game does when it is paused or closed.
        VTCore::Vostel::Save();
    }
    {
        // The first world has been destroyed by now, so what is found here has to come through the
        // save.
        World world;
        PlayerPrefs::Reload();
        ASSERT_TRUE(SceneManager::LoadScene("Street"));
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
        EXPECT_EQ(VTGameplay::SimpleBank::Instance()->Money(), money);
        // Exactly 1: the folder began empty and one level was bought.
        EXPECT_EQ(upgrades()->GetLevel(ProjectUpgrades::UPGRADE_EXAMPLE1), 1);
        EXPECT_EQ(VTGameplay::CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic(), "truck_ocean");
        TruckPaint* paint = world.FindObjectOfType<TruckPaint>();
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->applied(), "truck_ocean") << "the truck wears the stored colour";
        EXPECT_FALSE(VTCore::Virovevi::Instance()->Audio()->SFXEnabled()) << "effects stay off";
        // Effects go back on and are saved, so the stored setting does not stay off.
        VTCore::Virovevi::Instance()->Audio()->SetSFXEnabled(true);
        VTCore::Vostel::Save();
    }
}
