// Every popup and HUD widget drawn offscreen at a landscape and a portrait phone size and compared
// with its committed golden picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ProgressRewardManager.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeData.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/ui/FrameCounterWidget.h"
#include "kit/ui/PopUpCosmeticUnlock.h"
#include "kit/ui/PopUpProgressReward.h"
#include "kit/ui/PopUpSettings.h"
#include "kit/ui/PopupClearInterstitial.h"
#include "kit/ui/PrizeBoxKeyCell.h"
#include "kit/ui/TimerWidget.h"
#include "support/GoldenImage.h"

namespace {

// The name ends up both in the test's name and in the golden picture's name, so renaming a size
// orphans its pictures.
struct Size {
    int width, height;
    const char* name;
};

// Runs each test once per Size. A test prepares the services, puts a popup or widget on screen and
// ends with Expect, which draws the world and compares the picture. Values that would change
// between runs, such as the clock of the frame counter, are fixed by the tests so that the
// pictures can be repeated.
class GoldenPictureTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        goldentest::GoldenWindow::UseSuite("kit/ui", "tools/update-ui-goldens");
        // Skipping in SetUp keeps the test body from running, but TearDown still runs. It then
        // meets an empty services pointer, whose reset does nothing.
        if (!window.Open(GetParam().width, GetParam().height))
            GTEST_SKIP() << "No OpenGL ES 3.0 context can be made on this machine; golden pictures skipped";
        // Built only once the window is open, so the world and whatever it loads come into being
        // with a graphics context present.
        services = std::make_unique<uitest::ServicesWorld>();
        // The street's sky behind the HUD.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor({0.56f, 0.83f, 1.0f, 1.0f});
    }
    void TearDown() override {
        // The reverse of SetUp: the world goes while the window is still open.
        services.reset();
        window.Close();
    }

    // The game's own canvas: 1280 x 720 reference, matched half way between width and height.
    engine::Canvas* GameCanvas() {
        // Each call makes a new canvas, so a test that places several widgets gets one canvas per
        // widget, all with the same sorting order and scaling.
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        // In landscape both ratios to the reference are 1. In portrait they are 720/1280 = 0.56
        // for the width and 1280/720 = 1.78 for the height, and one half weighs them equally.
        scaler->SetMatchWidthOrHeight(0.5f);
        return canvas;
    }
    engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* templ = engine::Resources::Load("Prefabs/Widgets/" + name);
        // A missing prefab is reported by name and the test goes on, so the null is returned
        // before anything is copied from it.
        EXPECT_NE(templ, nullptr) << name;
        if (!templ) return nullptr;
        engine::GameObject* copy = engine::Instantiate(templ);
        copy->transform()->SetParent(GameCanvas()->transform(), false);
        return copy;
    }

    void Expect(const std::string& name, int frames = 40) {
        // Capturing starts just before the drawing, so errors logged while the test was being set
        // up aren't counted.
        engine::LogCapture log;
        goldentest::Picture shot = window.Shoot(services->world, frames);
        // The size is appended to the name, so CoinWidget is compared with CoinWidget_landscape in
        // one run and CoinWidget_portrait in the other.
        goldentest::GoldenResult r = goldentest::GoldenWindow::Check(shot, name + "_" + GetParam().name);
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "an error was logged while drawing " << name;
    }

    engine::World& world() { return services->world; }

    // Declared before services, and members are destroyed in reverse order, so the window outlives
    // the world even without TearDown.
    goldentest::GoldenWindow window;
    std::unique_ptr<uitest::ServicesWorld> services;
};

TEST_P(GoldenPictureTest, SettingsPopup) {
    ASSERT_NE(
        VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpSettings>(VTUserInterface::PopUpSettings::PATH, nullptr),
        nullptr);
    Expect("PopUpSettings");
}

TEST_P(GoldenPictureTest, SettingsPopupWithEffectsOffAndNoHaptics) {
    // Sound and haptics are switched before the popup opens, so that it comes up showing the
    // changed state.
    services->audio->SetSFXEnabled(false);
    services->StartHaptics(false);
    VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpSettings>(VTUserInterface::PopUpSettings::PATH, nullptr);
    Expect("PopUpSettingsOff");
}

TEST_P(GoldenPictureTest, ClearInterstitialPopup) {
    ASSERT_NE(VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopupClearInterstitial>(
                  VTUserInterface::PopupClearInterstitial::PATH, nullptr),
              nullptr);
    Expect("PopupClearInterstitial");
}

TEST_P(GoldenPictureTest, CosmeticUnlockPopup) {
    auto* manager = VTGameplay::CosmeticManager::Instance();
    auto* p = VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpCosmeticUnlock>(
        VTUserInterface::PopUpCosmeticUnlock::PATH, nullptr);
    ASSERT_NE(p, nullptr);
    // The popup is opened first and told afterwards which cosmetic to show; no frame runs in
    // between, so the unconfigured state isn't drawn.
    p->Config(manager->GetCosmeticFromClientID("truck_fire"), nullptr);
    Expect("PopUpCosmeticUnlock");
}

// The game never opens it (no look is queued); opened here with an offer, as a caller would.
TEST_P(GoldenPictureTest, ProgressRewardPopupStillFilling) {
    auto* manager = VTGameplay::CosmeticManager::Instance();
    // The stored progress has to be there before the popup is configured, since the bar is meant
    // to start from it and not from empty.
    VTGameplay::ProgressRewardManager::Instance()->SetNewProgressForClientID("truck_ocean", 62.5f);
    auto* p = VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpProgressReward>(
        VTUserInterface::PopUpProgressReward::PATH, nullptr);
    ASSERT_NE(p, nullptr);
    // The source is a callback that looks the cosmetic up when asked. It is installed before
    // Config, so the offer is available from then on.
    p->SetOfferSource([manager] { return manager->GetCosmeticFromClientID("truck_ocean"); });
    p->Config(3);
    Expect("PopUpProgressReward");
}

TEST_P(GoldenPictureTest, ProgressRewardPopupAtTarget) {
    auto* manager = VTGameplay::CosmeticManager::Instance();
    auto* p = VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpProgressReward>(
        VTUserInterface::PopUpProgressReward::PATH, nullptr);
    p->SetOfferSource([manager] { return manager->GetCosmeticFromClientID("truck_gold"); });
    p->Config(3);
    // Puts the item at 100 and reports the flow as complete by hand, so the picture shows the end
    // state without waiting for the bar to fill.
    p->item()->UpdateDisplay(100.0f);
    p->ProgressFlowComplete(true);
    Expect("PopUpProgressRewardAtTarget");
}

TEST_P(GoldenPictureTest, CoinWidget) {
    // Set before the widget is created, so the counter shows 1250 from the start and isn't caught
    // halfway through a count.
    VTGameplay::SimpleBank::Instance()->OverrideMoney(1250);
    Widget("CoinWidget");
    Expect("CoinWidget");
}

TEST_P(GoldenPictureTest, ResourcesWidget) {
    auto* resources = VTGameplay::ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->Add("gems", 12500);
    Widget("ResourcesWidget");
    Expect("ResourcesWidget");
}

TEST_P(GoldenPictureTest, ScoreWidgetDuringTheGame) {
    auto* score = VTGameplay::ScoreManager::Instance();
    score->AddScore(120);
    score->UpdateScores();
    Widget("ScoreWidget");
    // Two frames let the widget start with the first score; the 35 added after that reach it as a
    // change during play.
    services->Frames(2);
    score->AddScore(35);
    Expect("ScoreWidget");
}

TEST_P(GoldenPictureTest, ExperienceWidget) {
    auto* xp = VTGameplay::ExperienceManager::Instance();
    xp->GiveXP(100);
    xp->GiveXP(150);
    Widget("ExperienceWidget");
    // The widget starts with 250 points given, so the last 100 arrive while it is running and give
    // the bar a distance to move.
    services->Frames(2);
    xp->GiveXP(100);  // half way through the third level; the bar fills towards it
    Expect("ExperienceWidget");
}

TEST_P(GoldenPictureTest, TimerWidget) {
    engine::GameObject* w = Widget("TimerWidget");
    // The picture is taken after a fixed number of frames, so the time left on the display is the
    // same on each run.
    w->GetComponent<VTUserInterface::TimerWidget>()->StartCountDown(75.0f);
    Expect("TimerWidget");
}

TEST_P(GoldenPictureTest, UpgradeButtonAffordableWithHint) {
    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    upgrades->Register("offline_earnings", VTGameplay::UpgradeData::Load("Data/Upgrades/offline_earnings"));
    // The money is put in place before the button is spawned, so it can already judge the price
    // when it first appears.
    VTGameplay::SimpleBank::Instance()->OverrideMoney(1000);
    Widget("UpgradeButton");
    Expect("UpgradeButton");
}

TEST_P(GoldenPictureTest, UpgradeButtonTooExpensive) {
    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    // The counterpart of the affordable case: the extra argument of 4 and a balance of 100 instead
    // of 1000 are what set this button apart.
    upgrades->Register("offline_earnings", VTGameplay::UpgradeData::Load("Data/Upgrades/offline_earnings"), 4);
    VTGameplay::SimpleBank::Instance()->OverrideMoney(100);
    Widget("UpgradeButton");
    Expect("UpgradeButtonDisabled");
}

TEST_P(GoldenPictureTest, CosmeticButton) {
    auto* manager = VTGameplay::CosmeticManager::Instance();
    // Gives the services one frame to run before items are unlocked; WholeHud keeps the same
    // order.
    services->Frames(1);
    manager->UnlockItemWithClientID("truck_fire", false);
    manager->UnlockItemWithClientID("truck_ocean", false);
    Widget("CosmeticButton");
    Expect("CosmeticButton");
}

TEST_P(GoldenPictureTest, SettingsButton) {
    Widget("SettingsButton");
    Expect("SettingsButton");
}

TEST_P(GoldenPictureTest, FrameCounter) {
    engine::GameObject* w = Widget("FrameCounter");
    // The callback refers to this local variable, which is valid because Expect runs its frames
    // before the test returns. With one reading per frame the samples are 16 ms apart, or 1000/16
    // = 62.5 frames a second, regardless of the machine's speed.
    int64_t now = 0;
    // A steady 60 frames a second on the clock the counter reads.
    w->GetComponent<VTUserInterface::FrameCounterWidget>()->SetClock([&now] { return now += 16; });
    Expect("FrameCounter");
}

TEST_P(GoldenPictureTest, PrizeBoxKeyCells) {
    // A row of three: awarded, unlocked and locked.
    const char* states[] = {"awarded", "unlocked", "locked"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* w = Widget("PrizeBoxKeyCell");
        // Places the cells at x = -150, 0 and 150, side by side around the centre although each
        // has its own canvas.
        w->GetComponent<engine::RectTransform>()->SetAnchoredPosition({(i - 1) * 150.0f, 0});
        auto* cell = w->GetComponent<VTUserInterface::PrizeBoxKeyCell>();
        // The cell runs one frame before its animation is triggered. Cells made earlier also live
        // through the frames of later ones, so the order of the states affects how far each
        // animation has got in the picture.
        services->Frames(1);
        // Wrapped in std::string to compare the characters; comparing two char pointers would
        // compare addresses.
        if (std::string(states[i]) == "locked") cell->PlayLockedAnim();
        if (std::string(states[i]) == "unlocked") cell->PlayUnlockedAnim();
        if (std::string(states[i]) == "awarded") cell->PlayRewardedAnim(nullptr);
    }
    Expect("PrizeBoxKeyCell");
}

TEST_P(GoldenPictureTest, VideoEarningsButtons) {
    Widget("VideoEarningsButtons");
    Expect("VideoEarningsButtons");
}

// Everything a start screen could carry, together: nothing may overlap at either size.
TEST_P(GoldenPictureTest, WholeHud) {
    VTGameplay::SimpleBank::Instance()->OverrideMoney(48250);
    auto* resources = VTGameplay::ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->Add("gems", 1250);
    auto* score = VTGameplay::ScoreManager::Instance();
    score->AddScore(420);
    score->UpdateScores();
    VTGameplay::ExperienceManager::Instance()->GiveXP(160);
    VTGameplay::UpgradeManager::Instance()->Register(
        "offline_earnings", VTGameplay::UpgradeData::Load("Data/Upgrades/offline_earnings"), 2);
    // As in the CosmeticButton test, one frame passes before the unlock, and both come before the
    // button is spawned.
    services->Frames(1);
    VTGameplay::CosmeticManager::Instance()->UnlockItemWithClientID("truck_fire", false);
    for (const char* name : {"SettingsButton", "ExperienceWidget", "CoinWidget", "ResourcesWidget", "ScoreWidget",
                             "TimerWidget", "UpgradeButton", "CosmeticButton", "FrameCounter"})
        Widget(name);
    // The loop doesn't keep the widgets it creates, so the two that need further setup are found
    // again by type. This works because the list holds only one of each.
    world().FindObjectOfType<VTUserInterface::TimerWidget>()->StartCountDown(90.0f);
    int64_t now = 0;
    world().FindObjectOfType<VTUserInterface::FrameCounterWidget>()->SetClock([&now] { return now += 16; });
    // The score rises only after the widgets have run, so the HUD is pictured with a score change
    // during play, like the ScoreWidget test.
    services->Frames(2);
    score->AddScore(35);
    Expect("WholeHud");
}

// The generator appends the size's name to each test, such as WholeHud/portrait, in place of an
// index. The test framework needs these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, GoldenPictureTest,
                         ::testing::Values(Size{1280, 720, "landscape"}, Size{720, 1280, "portrait"}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

}  // namespace
