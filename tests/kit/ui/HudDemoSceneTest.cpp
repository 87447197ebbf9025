// The HUD demo scene (garbage-truck --scene DemoHud) loads cleanly and its counters count.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "kit/economy/SimpleBank.h"
#include "kit/ui/CoinWidget.h"
#include "kit/ui/HudDemo.h"
#include "kit/ui/PopUpProgressReward.h"
#include "kit/ui/PopUpSettings.h"
#include "kit/ui/SettingsButton.h"

TEST(HudDemoSceneTest, LoadsWithoutErrorsAndEveryPayOutCounts) {
    // Declared before the world, so the folder outlives it: locals are destroyed in reverse order.
    savetest::PrefsFolder folder;
    engine::Input::Reset();
    engine::Screen::SetSize(720, 1280);
    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("DemoHud"));
    // A few frames pass before the lookups so that the loaded scene's components have had updates
    // to set themselves up.
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    auto* coins = world.FindObjectOfType<VTUserInterface::CoinWidget>();
    auto* demo = world.FindObjectOfType<VTUserInterface::HudDemo>();
    ASSERT_TRUE(coins && demo);
    // The balance is read instead of assumed, so the checks below rest only on the 250 added by
    // the tap.
    const int64_t before = VTGameplay::SimpleBank::Instance()->Money();

    uitest::Tap(world, uitest::Child(world.FindObjectOfType<engine::Canvas>(), "PayOut"));
    // 90 steps of 1/60 s give the animated counter 1.5 s to catch up with the bank.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(VTGameplay::SimpleBank::Instance()->Money(), before + 250);
    EXPECT_EQ(coins->counter().followValue(), before + 250) << "counted all the way";

    // The settings button and the reward button open their popups.
    uitest::Tap(world, world.FindObjectOfType<VTUserInterface::SettingsButton>()->gameObject());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    ASSERT_NE(world.FindObjectOfType<VTUserInterface::PopUpSettings>(), nullptr);
    // Settings is closed, and its outro given half a second, before the reward popup opens.
    world.FindObjectOfType<VTUserInterface::PopUpSettings>()->OnClosePressed();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    demo->OpenProgressReward();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(VTUserInterface::PopUpProgressReward::IsShowing());
    // The capture started before LoadScene, so this covers loading, the pay-out and both popups.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}
