// The money and resource counters: the steps they show, the exact end, ticks, and values that
// arrive while counting.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/ui/CoinWidget.h"
#include "kit/ui/ResourcesWidget.h"

using VTGameplay::ResourcesManager;
using VTGameplay::SimpleBank;
using VTUserInterface::CoinWidget;
using VTUserInterface::ResourcesWidget;

namespace {

// Gives each test a fresh world with its services and an empty canvas to spawn widgets on. s is a
// member, so it is built before SetUp runs and the canvas is created with the world already in
// place.
class CountingWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = engine::UI::CreateCanvas("Canvas", 0); }

    // Every distinct text the widget shows over `seconds` of 0.03 s frames.
    std::vector<std::string> Watch(engine::Component* widget, const std::string& path, float seconds) {
        std::vector<std::string> shown;
        // The frame count is cut to a whole number: 1 second gives 33 frames. At least one frame
        // must fit, since callers read front() or back() of the result.
        for (int i = 0; i < static_cast<int>(seconds / 0.03f); ++i) {
            s.world.Step(0.03f);
            std::string t = uitest::TextAt(widget, path);
            // Read after the step, so the text shown before the call isn't listed unless it is
            // still there after the first frame. Only consecutive repeats are merged.
            if (shown.empty() || shown.back() != t) shown.push_back(t);
        }
        return shown;
    }

    uitest::ServicesWorld s;
    engine::Canvas* canvas = nullptr;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(CountingWidgetsTest, CoinsCountUpInQuartersOfTheGapThenOneByOne) {
    CoinWidget* coins = uitest::SpawnWidget("CoinWidget", canvas->transform())->GetComponent<CoinWidget>();
    s.world.Step(0.03f);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "0");
    // Drops anything recorded while the widget started, so the pulses checked below come from the
    // counting alone.
    s.recorder->Clear();

    SimpleBank::Instance()->AddMoney(100);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "0") << "counting starts from what was shown";
    // Each step adds a quarter of the remaining gap, rounded down, but at least 1: 100/4 = 25,
    // then 75/4 = 18 gives 43, then 57/4 = 14 gives 57. From 97 on the quotient is 0 and single
    // steps finish the count exactly.
    EXPECT_EQ(Watch(coins, "Value", 1.0f), (Texts{"25", "43", "57", "67", "75", "81", "85", "88", "91", "93", "94",
                                                  "95", "96", "97", "98", "99", "100"}));
    EXPECT_EQ(coins->counter().followValue(), 100);
    // The template ticks lightly at most every 0.2 s: 17 steps of 0.03 s give two ticks.
    ASSERT_EQ(s.recorder->pulses().size(), 2u);
    for (const auto& p : s.recorder->pulses())
        EXPECT_EQ(p.type, static_cast<int>(VTHaptics::Haptics::HapticsManager::HapticType::LIGHT));

    // Down by two: the quotient is 0, so single steps.
    SimpleBank::Instance()->AddMoney(-2);
    EXPECT_EQ(Watch(coins, "Value", 0.3f), (Texts{"99", "98"}));
}

TEST_F(CountingWidgetsTest, ANewValueMidCountFinishesTheOldCountFirst) {
    // The balance is set before the widget exists, so it is the starting value and not a change to
    // count towards.
    SimpleBank::Instance()->OverrideMoney(1000);
    CoinWidget* coins = uitest::SpawnWidget("CoinWidget", canvas->transform())->GetComponent<CoinWidget>();
    coins->SetAffixes("$", " ");
    s.world.Step(0.03f);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "$1000 ") << "the balance at once, no count";

    SimpleBank::Instance()->AddMoney(1000);
    // Three quarter steps lead from 1000 through 1250 and 1437 to 1577, so the count is still
    // running when the next amount arrives.
    s.Frames(3, 0.03f);
    EXPECT_NE(coins->counter().followValue(), 2000);
    SimpleBank::Instance()->AddMoney(400);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "$2000 ") << "jumped to the previous target";
    // The new count starts at 2000 with a gap of 400, so its first step is 100.
    Texts shown = Watch(coins, "Value", 1.5f);
    EXPECT_EQ(shown.front(), "$2100 ");
    EXPECT_EQ(shown.back(), "$2400 ");

    coins->SetValue(5, false);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "$5 ") << "not animated: shown at once";
    // Further frames must not move the text, which would happen if a count were still running
    // behind the direct value.
    s.Frames(5, 0.03f);
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "$5 ");
}

TEST_F(CountingWidgetsTest, CountingResumesWhenAHiddenCounterComesBack) {
    CoinWidget* coins = uitest::SpawnWidget("CoinWidget", canvas->transform())->GetComponent<CoinWidget>();
    s.world.Step(0.03f);
    coins->gameObject()->SetActive(false);
    // The money arrives while the widget is inactive, and frames pass before it returns. Only the
    // final text is checked, so the path it takes there is left open.
    SimpleBank::Instance()->AddMoney(50);
    s.Frames(10, 0.03f);
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(Watch(coins, "Value", 1.0f).back(), "50");
}

TEST_F(CountingWidgetsTest, ResourceCounterShowsItsOwnResourceWithThousandsSeparators) {
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("keys");
    // Not registered yet: 0, quietly, until the resource announces itself.
    ResourcesWidget* gems =
        uitest::SpawnWidget("ResourcesWidget", canvas->transform())->GetComponent<ResourcesWidget>();
    ASSERT_EQ(gems->resource(), "gems");
    s.world.Step(0.03f);
    EXPECT_EQ(uitest::TextAt(gems, "Value"), "0");

    engine::LogCapture log;
    resources->RegisterResource("gems");
    // Registered and filled before the next step, so the first frame already counts towards
    // 1234567: a quarter, rounded down, is 308641.
    resources->Add("gems", 1234567);
    resources->Add("keys", 5);  // another resource: ignored
    Texts shown = Watch(gems, "Value", 3.0f);
    EXPECT_EQ(shown.front(), "308,641") << "a quarter of the gap";
    EXPECT_EQ(shown.back(), "1,234,567");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // The count now runs downwards through zero, and the separator must still be placed correctly
    // behind a minus sign.
    resources->OverrideValue("gems", -1500);
    EXPECT_EQ(Watch(gems, "Value", 3.0f).back(), "-1,500");
}

TEST_F(CountingWidgetsTest, ExtremeBalancesCountWithoutOverflow) {
    CoinWidget* coins = uitest::SpawnWidget("CoinWidget", canvas->transform())->GetComponent<CoinWidget>();
    s.world.Step(0.03f);
    // The gap between the two limits is 2^64 - 1, which a signed 64-bit difference can't hold. The
    // lower limit is set without animation so that the whole span has to be counted.
    coins->SetValue(std::numeric_limits<int64_t>::min(), false);
    coins->SetValue(std::numeric_limits<int64_t>::max(), true);
    // Each step leaves about three quarters of the gap, so even this span closes in some 160
    // steps; 400 frames leave ample room.
    s.Frames(400, 0.03f);
    EXPECT_EQ(coins->counter().followValue(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(uitest::TextAt(coins, "Value"), "9223372036854775807");
}

TEST_F(CountingWidgetsTest, DestroyedCountersStopListening) {
    engine::GameObject* a = uitest::SpawnWidget("CoinWidget", canvas->transform());
    engine::GameObject* b = uitest::SpawnWidget("ResourcesWidget", canvas->transform());
    ResourcesManager::Instance()->RegisterResource("gems");
    s.world.Step(0.03f);
    engine::Object::Destroy(a);
    engine::Object::Destroy(b);
    // The world steps once between the destruction and the new values, so the changes below arrive
    // when the widgets are gone.
    s.world.Step(0.03f);
    SimpleBank::Instance()->AddMoney(10);
    ResourcesManager::Instance()->Add("gems", 10);
    s.Frames(10, 0.03f);
    // The event is static and outlives the widgets, so a handler left behind would still be
    // counted here.
    EXPECT_EQ(SimpleBank::MoneyValueChanged.count(), 0u);
}
