// Upgrade buttons against money, their hint and their states; the cosmetic cycle button.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeData.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/ui/CosmeticButton.h"
#include "kit/ui/UpgradeButton.h"
#include "services/UIAnimator.h"
#include "services/Vostel.h"

using VTCore::Vostel;
using VTGameplay::CosmeticManager;
using VTGameplay::SimpleBank;
using VTGameplay::UpgradeData;
using VTGameplay::UpgradeManager;
using VTUserInterface::CosmeticButton;
using VTUserInterface::UpgradeButton;

namespace {

// Serves both as the key the upgrade is registered under and as the key of the values saved for
// it.
const char* OFFLINE = "offline_earnings";

// The services member is built before SetUp runs, so the canvas and each upgrade a test registers
// find them in place. Tests register the upgrade and set the balance first and spawn the button
// afterwards, because the button's start already counts whether the upgrade was affordable.
class UpgradeButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        canvas = engine::UI::CreateCanvas("Canvas", 0);
    }
    // The offline earnings record (cost 250 x 1.35^level, hint after 3 affordable starts, cap 25).
    void Register(int level = 0, int hintAfter = 3) {
        auto data = UpgradeData::Load("Data/Upgrades/offline_earnings");
        // The cost is changed on a local copy, so the new hint count takes effect only once the
        // copy is set back.
        auto cost = data->GetUpgradeCostObject();
        cost.attemptsWhilstAvailableBeforeUpgradeHint = hintAfter;
        data->SetUpgradeCostObject(cost);
        UpgradeManager::Instance()->Register(OFFLINE, data, level);
    }
    UpgradeButton* Spawn() {
        UpgradeButton* b = uitest::SpawnWidget("UpgradeButton", canvas->transform())->GetComponent<UpgradeButton>();
        // Gives the new button frames to start and fill its labels before a test reads them.
        s.Frames(2);
        return b;
    }
    // Steps two frames before reading, so that the animator can follow the last change. Calling it
    // therefore moves the world on, unlike the two checks below.
    std::string State(UpgradeButton* b) {
        s.Frames(2);
        return b->GetComponent<VTCore::UI::UIAnimator>()->GetCurrentAnim();
    }
    bool Interactable(UpgradeButton* b) { return b->button()->interactable(); }
    bool Hint(UpgradeButton* b) { return b->hintArrow()->activeSelf(); }

    uitest::ServicesWorld s;
    engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UpgradeButtonTest, EnabledExactlyWhenTheBalanceCoversTheCost) {
    Register();
    SimpleBank* bank = SimpleBank::Instance();
    // One below the cost of 250. Together with the single unit added later it pins the limit: 249
    // is too little and 250 is enough.
    bank->OverrideMoney(249);
    UpgradeButton* b = Spawn();
    EXPECT_EQ(b->upgradeCost(), 250);
    EXPECT_EQ(uitest::TextAt(b, "Name"), "Offline Earnings");
    // The label counts from one while the manager counts from zero, so level 0 reads "Level 1".
    EXPECT_EQ(uitest::TextAt(b, "Level"), "Level 1");
    EXPECT_EQ(uitest::TextAt(b, "Value"), "$10/min");
    EXPECT_EQ(uitest::TextAt(b, "PriceTag/Cost"), "$250");
    EXPECT_FALSE(Interactable(b));
    EXPECT_EQ(State(b), "Disabled");

    bank->AddMoney(1);  // exactly the cost
    // No frame is stepped between the balance change and this check, so the refresh has to happen
    // inside the bank call itself.
    EXPECT_TRUE(Interactable(b));
    EXPECT_EQ(State(b), "Default");
    bank->AddMoney(-1);
    EXPECT_FALSE(Interactable(b)) << "every balance change refreshes";
}

TEST_F(UpgradeButtonTest, PressingBuysTheNextLevelAndTheHintGoes) {
    Register();
    SimpleBank* bank = SimpleBank::Instance();
    bank->OverrideMoney(1000);
    UpgradeButton* b = Spawn();
    EXPECT_TRUE(Hint(b)) << "affordable and never bought";
    // The default of -1 tells a value that was never saved apart from a saved zero.
    EXPECT_EQ(Vostel::GetInt(UpgradeButton::KEY_AFFORD_COST, -1, OFFLINE), 1) << "an affordable start counts";

    uitest::Tap(s.world, b->gameObject());
    // 1000 less the first cost of 250.
    EXPECT_EQ(bank->Money(), 750);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel(OFFLINE), 1);
    EXPECT_EQ(uitest::TextAt(b, "Level"), "Level 2");
    // The product is 337.5 and the label drops the fraction.
    EXPECT_EQ(uitest::TextAt(b, "PriceTag/Cost"), "$337") << "250 x 1.35";
    EXPECT_TRUE(Vostel::GetBool(UpgradeButton::KEY_PURCHASED, false, OFFLINE));
    // The purchase sets the count of affordable starts back from 1 to 0, so the hint has to be
    // earned anew.
    EXPECT_EQ(Vostel::GetInt(UpgradeButton::KEY_AFFORD_COST, -1, OFFLINE), 0);
    EXPECT_FALSE(Hint(b)) << "bought, and fewer affordable starts than the hint needs";
    EXPECT_EQ(State(b), "Default");

    // Three more affordable starts bring the hint back.
    for (int i = 0; i < 3; ++i) engine::Object::Destroy(Spawn()->gameObject());
    // The balance of 750 covers the new cost, so the three buttons before this one and this one
    // each add a start: 0 + 3 + 1 = 4, past the 3 the hint waits for. The first button is still
    // alive and adds nothing more.
    UpgradeButton* again = Spawn();
    EXPECT_EQ(Vostel::GetInt(UpgradeButton::KEY_AFFORD_COST, -1, OFFLINE), 4);
    EXPECT_TRUE(Hint(again));
}

TEST_F(UpgradeButtonTest, WithTheCountRuleOffTheHintNeverReturnsAfterAPurchase) {
    // A hint count of -1 switches the rule off, which leaves "never bought" as the only reason to
    // show the hint.
    Register(0, -1);
    // Plenty for each later start to be affordable, so a missing hint cannot be blamed on the
    // balance.
    SimpleBank::Instance()->OverrideMoney(100000);
    UpgradeButton* b = Spawn();
    EXPECT_TRUE(Hint(b));
    b->OnPressed();
    // Five starts here and a sixth in the check below, twice the usual 3.
    for (int i = 0; i < 5; ++i) engine::Object::Destroy(Spawn()->gameObject());
    EXPECT_FALSE(Hint(Spawn()));
}

TEST_F(UpgradeButtonTest, AtTheCapItShowsMaxAndCannotBeBought) {
    Register(25);
    SimpleBank* bank = SimpleBank::Instance();
    // Even at level 25 the formula asks only about 453 thousand (250 x 1.35^25), so the cap alone
    // can be what disables the button.
    bank->OverrideMoney(std::numeric_limits<int64_t>::max() / 2);
    UpgradeButton* b = Spawn();
    EXPECT_FALSE(Interactable(b));
    EXPECT_EQ(State(b), "Max");
    EXPECT_FALSE(Hint(b)) << "no hint at the cap, however rich";
    const int64_t before = bank->Money();
    // Called directly because a disabled button takes no taps. The handler itself has to refuse at
    // the cap.
    b->OnPressed();
    EXPECT_EQ(bank->Money(), before) << "nothing is charged";
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel(OFFLINE), 25);
}

TEST_F(UpgradeButtonTest, AFailedPurchaseDisablesTheButton) {
    Register();
    SimpleBank::Instance()->OverrideMoney(300);
    UpgradeButton* b = Spawn();
    // Leaves 200 of the 300, below the cost of 250, without going through the button.
    SimpleBank::Instance()->Purchase(100);  // spent elsewhere; the refresh disables it
    EXPECT_FALSE(Interactable(b));
    // Skips the disabled state on purpose. The purchase then fails on the balance, and neither the
    // 200 nor the level may change.
    b->OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 200);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel(OFFLINE), 0);
}

TEST_F(UpgradeButtonTest, AnUnregisteredUpgradeIsReportedOnceAndCannotBeBought) {
    // Opened before the spawn, so an error logged while the button starts is counted too.
    engine::LogCapture log;
    UpgradeButton* b = Spawn();
    SimpleBank::Instance()->AddMoney(10);
    SimpleBank::Instance()->AddMoney(10);
    // Both balance changes refresh the button again, yet the error may appear only once in all.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("offline_earnings"));
    EXPECT_FALSE(Interactable(b));
}

namespace {

// The manager is fetched and given a frame before any button exists. Tests that need unlocked
// looks from the start unlock them before calling Spawn.
class CosmeticButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        canvas = engine::UI::CreateCanvas("Canvas", 0);
        manager = CosmeticManager::Instance();
        s.Frames(1);
    }
    CosmeticButton* Spawn() {
        CosmeticButton* b = uitest::SpawnWidget("CosmeticButton", canvas->transform())->GetComponent<CosmeticButton>();
        s.Frames(1);
        return b;
    }
    // Compares by sprite path, which names the look without needing to inspect the image's pixels.
    std::string Icon(CosmeticButton* b) {
        return uitest::Child(b, "Icon")->GetComponent<engine::Image>()->spritePath();
    }

    uitest::ServicesWorld s;
    engine::Canvas* canvas = nullptr;
    CosmeticManager* manager = nullptr;
};

}  // namespace

TEST_F(CosmeticButtonTest, CountsUnlocksAndShowsOnlyWithMoreThanOne) {
    CosmeticButton* b = Spawn();
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "only the default look";
    EXPECT_EQ(uitest::TextAt(b, "CountPill/Count"), "1/5");

    manager->UnlockItemWithClientID("truck_ocean", false);
    manager->UnlockItemWithClientID("truck_fire", false);
    // The button is inactive at this point and no frame is stepped, so it must hear of unlocks
    // even while hidden.
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "a new look brings the button";
    EXPECT_EQ(uitest::TextAt(b, "CountPill/Count"), "3/5");
}

TEST_F(CosmeticButtonTest, PressesCycleThroughTheUnlockedLooksInCatalogueOrder) {
    // Unlocked in the opposite order to the one expected below, so a cycle that followed the order
    // of unlocking would fail.
    manager->UnlockItemWithClientID("truck_ocean", false);
    manager->UnlockItemWithClientID("truck_fire", false);
    CosmeticButton* b = Spawn();
    ASSERT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Icon(b), "Sprites/Cosmetics/truck_fire") << "the look a press would equip";
    std::vector<std::string> equipped;
    for (int i = 0; i < 4; ++i) {
        uitest::Tap(s.world, b->gameObject());
        equipped.push_back(manager->GetClientIDOfCurrentCosmetic());
    }
    // From the default classic look the presses give fire, ocean and classic, and the fourth
    // starts the round again. The two locked looks of the five are skipped.
    EXPECT_EQ(equipped, (std::vector<std::string>{"truck_fire", "truck_ocean", "truck_classic", "truck_fire"}));
    EXPECT_EQ(b->activeCosmetic()->clientID, "truck_fire");
    // With fire equipped, the icon has moved on to ocean, the next in turn.
    EXPECT_EQ(Icon(b), "Sprites/Cosmetics/truck_ocean");
}

// The total shown never falls below two here, so a catalogue of one reads "1/2" and not "1/1".
TEST(CosmeticButtonCatalogueTest, OneLookOfOneCountsAsOneOfTwoAndHides) {
    uitest::ServicesWorld s;
    auto only = std::make_shared<VTGameplay::CosmeticData>();
    only->clientID = "solo";
    only->displayImage = "Sprites/Cosmetics/truck_classic";
    // Replaced before the button is spawned, so the button only ever sees the catalogue with a
    // single look.
    CosmeticManager::Instance()->SetCatalogue({only}, only, "solo_test");
    s.Frames(1);
    CosmeticButton* b = uitest::SpawnWidget("CosmeticButton", engine::UI::CreateCanvas("Canvas", 0)->transform())
                            ->GetComponent<CosmeticButton>();
    s.Frames(1);
    EXPECT_EQ(uitest::TextAt(b, "CountPill/Count"), "1/2");
    EXPECT_FALSE(b->gameObject()->activeSelf());
}
