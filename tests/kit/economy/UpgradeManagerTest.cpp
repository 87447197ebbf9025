/*
 * Tests the upgrade registry from registration to payout. Upgrades are registered with cost and
 * value curves, levels and decay go through the preference store, and a restart or kill shows what
 * was really persisted. The offline earnings tests share one settable clock: they write a stamp at
 * one time, move the clock, ask for a check and then look at the popup, the bank and the stamp.
 * The remaining tests feed in broken records or take away the canvas, and check both the logged
 * errors and the state left behind.
 */
#include <algorithm>

#include "EconomyTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "kit/economy/OfflineEarningsPopUp.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/economy/UpgradeSetup.h"
#include "services/CoreEvents.h"
#include "services/PopUpBase.h"

using namespace VTGameplay;
using econtest::EconomyTest;
using econtest::Record;

namespace {

// Both curves are straight lines over the level: start plus step times level. Linear(50, 5, 2,
// 0.5f) at level 3 costs 50 + 3 * 5 = 65 and has the value 2 + 3 * 0.5 = 3.5. A step of 0 makes
// the figure the same at each level, which the decay and earnings tests use to keep the level out
// of their sums.
std::shared_ptr<UpgradeData> Linear(int64_t cost, float costStep, float value, float valueStep) {
    auto d = std::make_shared<UpgradeData>();
    UpgradeCost c;
    c.initialValue = cost;
    c.increaseValue = costStep;
    d->SetUpgradeCostObject(c);
    UpgradeValue v;
    v.initialValue = value;
    v.increaseValue = valueStep;
    d->SetUpgradeValueObject(v);
    return d;
}

// Puts the manager on a clock the test controls. The lambda reads `now` at each call, so assigning
// to `now` is enough to move time. It also captures the fixture, so TearDown has to take it out of
// the manager before the fixture dies.
class UpgradeManagerTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        UpgradeManager::SetClock([this] { return now; });
    }
    void TearDown() override {
        UpgradeManager::SetClock(nullptr);
        EconomyTest::TearDown();
    }
    // Gives null for no popup and also for two or more, so a null result alone does not prove the
    // screen is empty. Where a duplicate matters, the test counts the objects itself.
    OfflineEarningsPopUp* ShownPopup() {
        auto popups = run->world.FindObjectsOfType<OfflineEarningsPopUp>();
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    int64_t now = 1'700'000'000;  // UTC seconds
};

}  // namespace

TEST_F(UpgradeManagerTest, LevelsAreStoredAnnouncedAndReadBackAfterARestart) {
    std::vector<std::string> log;
    // Both events append to the same log, so one comparison checks their order as well as their
    // number: the configured entry has to come before the upgrades.
    auto upgraded = Record(UpgradeManager::UpgradeUpgraded, log, [](const std::string& n) { return n; });
    auto configured = Record(UpgradeManager::Configured, log, [] { return std::string("configured"); });
    UpgradeManager* m = UpgradeManager::Instance();
    m->Register(ProjectUpgrades::UPGRADE_EXAMPLE0, Linear(100, 10, 1, 1));
    m->Register(ProjectUpgrades::UPGRADE_EXAMPLE1, Linear(50, 5, 2, 0.5f), 3);
    m->Configure();
    EXPECT_EQ(m->GetLevel("example_1"), 3) << "the default level";
    EXPECT_EQ(m->GetCost("example_1"), 65);
    EXPECT_EQ(m->GetCost("example_1", 0), 50);
    EXPECT_FLOAT_EQ(m->GetValue("example_1"), 3.5f);
    EXPECT_EQ(m->GetUpgradeNames(), (std::vector<std::string>{"example_0", "example_1"}));

    m->Upgrade("example_0");
    m->Upgrade("example_0", true);
    EXPECT_EQ(log, (std::vector<std::string>{"configured", "example_0", "example_0"}));
    EXPECT_EQ(m->GetLevel("example_0"), 2);
    // The level is stored under a shared key plus the upgrade's name. The fallback of -1 could not
    // be mistaken for a stored level.
    EXPECT_EQ(VTCore::Vostel::GetInt("upgrade_manager_upgrade", -1, "example_0"), 2);
    EXPECT_EQ(m->GetLastUpgradeType(), "example_0");
    // The remembered name is cleared when the call names that same upgrade. Naming example_1
    // leaves example_0 in place.
    m->LastUpgradePurchasedForVideo("example_1");
    EXPECT_EQ(m->GetLastUpgradeType(), "example_0");
    m->LastUpgradePurchasedForVideo("example_0");
    EXPECT_EQ(m->GetLastUpgradeType(), "");

    EXPECT_FALSE(m->AreAllHintsActive());
    m->SetUpgradeHintActive("example_0", true);
    m->SetUpgradeHintActive("example_1", true);
    EXPECT_TRUE(m->AreAllHintsActive());

    {
        // Five bad calls give five errors: a duplicate name, null data, and three uses of an
        // unknown name. Queries of an unknown name answer 0, and the count of 2 shows that neither
        // bad registration added an entry.
        engine::LogCapture capture;
        m->Register("example_0", Linear(1, 1, 1, 1));
        m->Register("empty", nullptr);
        EXPECT_EQ(m->GetLevel("nothing"), 0);
        EXPECT_EQ(m->GetCost("nothing"), 0);
        m->Upgrade("nothing");
        EXPECT_EQ(capture.Count(engine::LogType::Error), 5);
        EXPECT_TRUE(capture.Contains("\"example_0\" is already registered"));
        EXPECT_TRUE(capture.Contains("UpgradeManager.Upgrade: upgrade \"nothing\" is not registered"));
        EXPECT_EQ(m->NumberOfUpgrades(), 2);
    }

    // The registry starts empty after a restart while the store survives, so the instance is
    // fetched anew and the upgrades are registered again. With nothing registered, "all hints
    // active" holds trivially.
    Restart();
    UpgradeManager* again = UpgradeManager::Instance();
    EXPECT_TRUE(again->AreAllHintsActive()) << "none registered yet";
    again->Register("example_0", Linear(100, 10, 1, 1));
    // Registered with default 0 instead of the earlier 3. Had the first run written its default,
    // this would read back 3.
    again->Register("example_1", Linear(50, 5, 2, 0.5f), 0);
    EXPECT_EQ(again->GetLevel("example_0"), 2);
    EXPECT_EQ(again->GetLevel("example_1"), 0) << "a default level is never written";
}

TEST_F(UpgradeManagerTest, CapsAndDecayThroughTheManager) {
    auto decaying = Linear(10, 0, 3, 0);
    // The fields used here are the minimum 1, the maximum 10 and the step 0.5 taken off at each
    // decay.
    decaying->SetDecaySettings(UpgradeDecayData{1.0f, 10.0f, true, 0.5f});
    auto capped = Linear(10, 0, 10, 5);
    capped->SetUpgradeLevelCapObject({true, true, 3});
    auto limited = Linear(10, 0, 12, 0);
    limited->SetDecaySettings(UpgradeDecayData{0.0f, 10.0f, true, 1.0f});
    UpgradeManager* m = UpgradeManager::Instance();
    m->Register("decaying", decaying);
    m->Register("capped", capped, 10);
    m->Register("limited", limited);
    m->Register("plain", Linear(10, 0, 4, 0));

    // Registered at level 10 with a value cap at level 3: the value is 10 + 3 * 5 = 25, while the
    // formatted text uses the real level, 10 + 10 * 5 = 60.
    EXPECT_FLOAT_EQ(m->GetValue("capped"), 25.0f) << "the value stops at level 3";
    EXPECT_EQ(m->GetValueFormatted("capped"), "60s") << "the text shows the uncapped value";
    EXPECT_FALSE(m->IsAtLevelCap("capped"));
    EXPECT_FLOAT_EQ(m->GetValue("limited"), 10.0f) << "the decay range also bounds the value from above";

    // The store holds the total decay so far, not the decayed value. It grows by 0.5 a step and
    // stops at 2, because 3 - 2 already reaches the minimum of 1; further steps leave it
    // unchanged.
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f, 2.0f};
    for (float stored : expected) {
        m->TryDecay("decaying");
        EXPECT_FLOAT_EQ(VTCore::Vostel::GetFloat("upgrade_decay", -1, "decaying"), stored);
    }
    EXPECT_FLOAT_EQ(m->GetValue("decaying"), 1.0f) << "3 - 2 stops at the minimum";
    m->TryDecay("plain");
    EXPECT_FLOAT_EQ(VTCore::Vostel::GetFloat("upgrade_decay", -1, "plain"), -1) << "no decay settings, no step";

    // A decay step writes the store out at once: killed without a save, the file still holds it.
    Kill();
    EXPECT_FLOAT_EQ(VTCore::Vostel::GetFloat("upgrade_decay", -1, "decaying"), 2.0f);
}

TEST_F(UpgradeManagerTest, OfflineEarningsPayForTheTimeAwayAndNeverForAClockTurnedBack) {
    UpgradeManager* m = UpgradeManager::Instance();
    m->RegisterOfflineEarnings(ProjectUpgrades::OFFLINE_EARNINGS, Linear(100, 0, 10, 0));
    m->Configure();
    ASSERT_EQ(ShownPopup(), nullptr) << "the first check after installing finds no stamp";
    // The shift is done in 64 bits, since 1 << 31 does not fit a signed 32-bit int.
    const int64_t y2038 = int64_t{1} << 31;  // the first second a signed 32-bit stamp cannot hold
    const int64_t y2106 = int64_t{1} << 32;
    // The pay is the whole minutes away times the rate of 10, for at most two hours, and the
    // absence has to be longer than 60 s. So 61 s pays 1 * 10, three hours pay 120 * 10 = 1200,
    // and the 130 s across 2038 pay 2 * 10 = 20. The last cases show that the difference stays
    // right when the stored 32-bit stamp wraps.
    struct Case {
        const char* what;
        int64_t stamp, now;
        int amount;  // -1: no popup
    } cases[] = {
        {"59 s", 1'700'000'000, 1'700'000'059, -1},
        {"60 s exactly", 1'700'000'000, 1'700'000'060, -1},
        {"61 s at 10 a minute", 1'700'000'000, 1'700'000'061, 10},
        {"3 hours pay 2", 1'700'000'000, 1'700'000'000 + 3 * 3600, 1200},
        {"a stamp in the future", 1'700'000'000, 1'700'000'000 - 5000, -1},
        {"a stamp years ahead", 1'900'000'000, 1'700'000'000, -1},
        {"across 2038", y2038 - 30, y2038 + 100, 20},
        {"after 2038", y2038 + 1000, y2038 + 1000 + 600, 100},
        {"across 2106", y2106 - 10, y2106 + 3590, 600},
    };
    for (const Case& c : cases) {
        // The stamp is written by the manager itself, with the clock set to the case's start, so
        // it goes through the same narrowing to 32 bits as in play.
        now = c.stamp;
        m->ResetOfflineTime();
        now = c.now;
        // The bank keeps the money of earlier cases, so the payment is measured as a difference.
        int64_t before = SimpleBank::Instance()->Money();
        m->CheckOfflineEarnings();
        OfflineEarningsPopUp* popup = ShownPopup();
        if (c.amount < 0) {
            EXPECT_EQ(popup, nullptr) << c.what;
            EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << c.what;
            continue;
        }
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
        EXPECT_EQ(popup->Amount(), c.amount) << c.what;
        m->CheckOfflineEarnings();
        EXPECT_EQ(run->world.FindObjectsOfType<OfflineEarningsPopUp>().size(), 1u) << "never two at once";
        // Moving the clock between check and collection tells the two times apart: a stamp taken
        // at the check would leave SecondsAway at 5, not 0.
        now += 5;  // collected a little later
        popup->OnContinueButtonPressed();
        // A second press on the same popup must not pay again.
        popup->OnContinueButtonPressed();
        EXPECT_EQ(SimpleBank::Instance()->Money() - before, c.amount) << c.what << ": paid once";
        EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
        EXPECT_EQ(m->SecondsAway(), 0) << "collecting stores the time of collection";
        // Lets the closed popup leave the world before the next case looks for one.
        run->Frames(1);
    }
    EXPECT_EQ(VTCore::Vostel::GetInt("while_away_time_stamp", 0), UpgradeManager::ToTimeStamp(now));
    EXPECT_LT(UpgradeManager::ToTimeStamp(y2038 + 1), 0) << "past 2038 the stored int is negative";
}

TEST_F(UpgradeManagerTest, PopupAmountRoundsTheRateAndShowsTheFormattedSum) {
    UpgradeManager* m = UpgradeManager::Instance();
    m->RegisterOfflineEarnings("offline", Linear(100, 0, 12.5f, 0));
    m->Configure();
    // Stamp three hours back, then return to the present. The two-hour limit leaves 120 minutes,
    // so the sum is 12 * 120 = 1440.
    now -= 3 * 3600;
    m->ResetOfflineTime();
    now += 3 * 3600;
    m->CheckOfflineEarnings();
    OfflineEarningsPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Amount(), 1440) << "12.5 rounds to 12 (halves to even), for 120 minutes";
    engine::Text* text = nullptr;
    for (engine::Text* t : popup->GetComponentsInChildren<engine::Text>())
        if (t->gameObject()->name() == "Amount") text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "$1,440");

    // 13.5 rounds to 14 (14 * 120 = 1680); with 12.5 rounding to 12 above, this rules out both
    // truncation and plain half-up. 119 s counts as one whole minute, a sum beyond the int range
    // stops at its maximum, and a negative rate gives a negative amount, -3 * 120 = -360.
    struct Case {
        float time, rate;
        int amount;
    } cases[] = {{7200, 13.5f, 1680}, {119, 10, 10}, {7200, 1e9f, 2147483647}, {7200, -3, -360}, {0, 10, 0}};
    for (const Case& c : cases) {
        popup->Configure(c.time, c.rate);
        EXPECT_EQ(popup->Amount(), c.amount) << c.time << " s at " << c.rate;
    }
}

TEST_F(UpgradeManagerTest, EarningsOffOrUnconfiguredIgnorePauses) {
    UpgradeManager* m = UpgradeManager::Instance();
    m->RegisterOfflineEarnings("offline", Linear(100, 0, 10, 0));
    VTCore::CoreEvents::HighPriorityApplicationPause.Raise(true);
    // The fallback 7 coming back means the key was not written.
    EXPECT_EQ(VTCore::Vostel::GetInt("while_away_time_stamp", 7), 7) << "before Configure a pause writes nothing";
    m->EnableOfflineEarnings(false);
    m->Configure();
    VTCore::CoreEvents::HighPriorityApplicationPause.Raise(true);
    EXPECT_EQ(VTCore::Vostel::GetInt("while_away_time_stamp", 7), 7) << "earnings off";
    m->EnableOfflineEarnings(true);
    VTCore::CoreEvents::HighPriorityApplicationPause.Raise(true);
    EXPECT_EQ(VTCore::Vostel::GetInt("while_away_time_stamp", 7), UpgradeManager::ToTimeStamp(now));
    now += 600;
    // A pause stamps the time and a resume checks it: 600 s is ten minutes at 10 each, so 100.
    VTCore::CoreEvents::HighPriorityApplicationPause.Raise(false);
    ASSERT_NE(ShownPopup(), nullptr) << "a resume checks";
    EXPECT_EQ(ShownPopup()->Amount(), 100);
}

TEST_F(UpgradeManagerTest, ABrokenRecordIsReportedOnceAndLeavesAnInertUpgrade) {
    // The initial value is a piece of text where a number belongs, which makes the whole record
    // unusable.
    ASSERT_TRUE(engine::Resources::WriteFile("Data/Upgrades/bad.json", R"({"m_value": {"initialValue": "NaN"}})"));
    engine::LogCapture capture;
    engine::GameObject* go = engine::GameObject::Create("Economy");
    // Inactive until its records are set, so the setup does not start with an empty list;
    // activating it and running two frames takes the manager to configured.
    go->SetActive(false);
    auto* setup = go->AddComponent<UpgradeSetup>();
    setup->SetUpgrades({"offline_earnings", "Data/Upgrades/bad", 0}, {{"example_0", "Data/Upgrades/example_0", 0},
                                                                      {"example_1", "Data/Upgrades/nowhere", 0},
                                                                      {"", "Data/Upgrades/example_0", 0}});
    go->SetActive(true);
    run->Frames(2);
    UpgradeManager* m = UpgradeManager::Instance();
    EXPECT_TRUE(m->IsConfigured());
    // One error for each faulty entry: the bad offline record, the missing file and the entry
    // without a name. The count is taken again at the end to show that later queries add none.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 3);
    EXPECT_TRUE(capture.Contains("\"Data/Upgrades/example_0\" has no name"));
    EXPECT_TRUE(capture.Contains("\"Data/Upgrades/bad\" is unusable"));
    EXPECT_TRUE(capture.Contains("\"Data/Upgrades/nowhere\" could not be loaded"));
    EXPECT_FALSE(m->HasOfflineEarnings()) << "no rate to pay at";
    EXPECT_TRUE(m->IsAtLevelCap("example_1")) << "the inert stand-in cannot be bought";
    EXPECT_FLOAT_EQ(m->GetValue("example_1"), 0.0f);
    EXPECT_EQ(m->GetName("example_0"), "Engine Power") << "the good record is unaffected";
    EXPECT_EQ(capture.Count(engine::LogType::Error), 3) << "queries of the inert upgrades log nothing";
}

TEST_F(UpgradeManagerTest, TheBackKeyClosesThePopupWithoutPayingAndTheAbsenceIsOfferedAgain) {
    UpgradeManager* m = UpgradeManager::Instance();
    m->RegisterOfflineEarnings("offline", Linear(100, 0, 10, 0));
    m->Configure();
    now -= 600;
    m->ResetOfflineTime();
    now += 600;
    m->CheckOfflineEarnings();
    ASSERT_NE(ShownPopup(), nullptr);
    // Back closes the popup without touching the stamp. The same 600 s are therefore still owed,
    // and the second check offers the same 100.
    VTCore::CoreEvents::SystemBackPressed.Raise();
    run->Frames(1);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << "a popup closed any way can be offered again";
    EXPECT_EQ(SimpleBank::Instance()->Money(), 0) << "nothing paid";
    m->CheckOfflineEarnings();
    ASSERT_NE(ShownPopup(), nullptr) << "the stamp was not reset, so the absence still counts";
    EXPECT_EQ(ShownPopup()->Amount(), 100);
}

TEST_F(UpgradeManagerTest, WithoutACoreCanvasThePopupIsReportedAndNothingStaysShowing) {
    UpgradeManager* m = UpgradeManager::Instance();
    m->RegisterOfflineEarnings("offline", Linear(100, 0, 10, 0));
    m->Configure();
    now -= 600;
    m->ResetOfflineTime();
    now += 600;
    // The canvas is taken away after Configure, so the check itself still finds earnings due and
    // fails at showing them.
    run->core->SetCoreUI(nullptr);
    engine::LogCapture capture;
    m->CheckOfflineEarnings();
    // The copy that could not be placed goes away during this frame.
    run->Frames(1);
    EXPECT_TRUE(capture.Contains("\"Prefabs/Popups/OfflineEarningsPopUp\" could not be shown on the core canvas"));
    EXPECT_EQ(ShownPopup(), nullptr) << "the stray copy is gone";
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << "so a later check can offer the earnings";
}
