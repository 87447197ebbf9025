// The street scene's economy: the managers it places, the game's upgrades registered from their
// records, and offline earnings offered at start and paid by a click, across two starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/OfflineEarningsPopUp.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "services/Vostel.h"

using namespace VTGameplay;

namespace {

// Constructing a Street stands for one start of the game: saved preferences are read again, the
// scene is loaded and three frames run. The test makes two of them in separate blocks, so the
// first world is gone before the second begins and what they share passes through the saved
// preferences. Between the two, the time stamp is moved into the past, which makes the second
// start offer money.
struct Street {
    engine::World world;
    Street() {
        // Reading the preferences again comes before loading, so the managers start from what was
        // saved in the folder and not from values left in memory.
        engine::PlayerPrefs::Reload();
        EXPECT_TRUE(engine::SceneManager::LoadScene("Street"));
        Step(3);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
};

}  // namespace

TEST(EconomySceneTest, TheStreetRegistersTheUpgradesAndPaysOfflineEarningsAtStart) {
    // mkdtemp writes the folder's real name over the X characters, so this must be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/gt-econ-street-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath(folder);
    // The screen size is shared by the whole test program, so the old one is kept and put back at
    // the end.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(720, 1280);
    engine::Input::Reset();
    {
        Street first;
        UpgradeManager* upgrades = UpgradeManager::Instance();
        EXPECT_TRUE(upgrades->IsConfigured());
        EXPECT_TRUE(upgrades->HasOfflineEarnings());
        EXPECT_EQ(upgrades->OfflineEarningsKey(), ProjectUpgrades::OFFLINE_EARNINGS);
        EXPECT_EQ(upgrades->GetName(ProjectUpgrades::UPGRADE_EXAMPLE0), "Engine Power");
        EXPECT_EQ(upgrades->GetName(ProjectUpgrades::UPGRADE_EXAMPLE1), "Arm Speed");
        EXPECT_EQ(CosmeticManager::Instance()->GetAllCosmetics().size(), 5u);
        EXPECT_GE(ExperienceManager::Instance()->MaxLevel(), 10);
        EXPECT_EQ(first.world.FindObjectOfType<OfflineEarningsPopUp>(), nullptr) << "a first start earns nothing";
        // The player left three hours ago.
        VTCore::Vostel::SetInt(UpgradeManager::TIME_STAMP_KEY,
                               UpgradeManager::ToTimeStamp(UpgradeManager::Now() - 3 * 3600));
        // The stamp must be saved before the second start reads the preferences again, or that
        // start would not see the absence.
        VTCore::Vostel::Save();
    }
    {
        Street second;
        OfflineEarningsPopUp* popup = second.world.FindObjectOfType<OfflineEarningsPopUp>();
        ASSERT_NE(popup, nullptr) << "offered at start";
        // 1200 at 10 a minute is 120 minutes. The player was away for 180, which would come to
        // 1800, so the amount shows that the limit was applied.
        EXPECT_EQ(popup->Amount(), 1200) << "the shipped $10 a minute for the longest paid absence";
        engine::RectTransform* button = nullptr;
        for (engine::RectTransform* r : popup->GetComponentsInChildren<engine::RectTransform>())
            if (r->name() == "Continue") button = r;
        ASSERT_NE(button, nullptr);
        engine::Vector3 c[4];
        button->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
        engine::Input::QueueMousePosition({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
        engine::Input::QueueMouseButton(0, true);
        second.Step(1);
        engine::Input::QueueMouseButton(0, false);
        second.Step(2);
        // The click must do both: close the pop-up and add the amount to the bank.
        EXPECT_EQ(second.world.FindObjectOfType<OfflineEarningsPopUp>(), nullptr);
        EXPECT_EQ(SimpleBank::Instance()->Money(), 1200);
    }
    engine::Input::Reset();
    engine::Screen::SetSize(width, height);
    std::error_code ec;
    // Passing an error code keeps a failed removal from throwing, so it cannot fail the test.
    std::filesystem::remove_all(folder, ec);
}
