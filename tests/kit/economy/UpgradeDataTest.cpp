/*
 * Checks the upgrade records on their own: the cost and value curves, level caps, text formats,
 * and the refusal of impossible JSON. Most tests build a record in memory and compare it with
 * numbers worked out by hand, so they need no running game. Parsing reports a problem by returning
 * null and filling an error string, while loading by path logs it together with the path. Only the
 * last test creates a world and a preferences folder, because it goes through the resource files.
 */
#include <cmath>
#include <limits>

#include "EconomyTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/UpgradeData.h"

using namespace VTGameplay;

namespace {

// Gives the cost and the value the same curve type, linear when both flags are false. Tests of one
// side pass zeros for the other. No cap or decay is set, so callers that need a cap add it
// afterwards.
UpgradeData Curve(bool exponential, bool quadratic, int64_t costInitial, float costIncrease, float valueInitial,
                  float valueIncrease) {
    UpgradeData d;
    UpgradeCost c;
    c.exponential = exponential;
    c.quadratic = quadratic;
    c.initialValue = costInitial;
    c.increaseValue = costIncrease;
    d.SetUpgradeCostObject(c);
    UpgradeValue v;
    v.exponential = exponential;
    v.quadratic = quadratic;
    v.initialValue = valueInitial;
    v.increaseValue = valueIncrease;
    d.SetUpgradeValueObject(v);
    return d;
}

}  // namespace

// Expected numbers worked out by hand from the curve definitions.
TEST(UpgradeDataTest, CostCurvesMatchHandComputedValues) {
    struct Case {
        const char* what;
        UpgradeData data;
        int level;
        int64_t cost;
    };
    UpgradeData manual;
    UpgradeCost mc;
    // Entries are indexed by level. Beyond the list the last one holds, so level 5 costs 30, and
    // the fraction of 19.9 is dropped, giving 19.
    mc.manualEntry = {10.0f, 19.9f, 30.0f};
    mc.exponential = true;  // manual entries win over every curve
    manual.SetUpgradeCostObject(mc);
    // Costs that outgrow 64 bits must stop at this value and not wrap round to a negative price.
    const int64_t max = std::numeric_limits<int64_t>::max();
    // The linear curve rounds its step first, with halves going to the even number: 2.5 becomes 2,
    // so level 2 costs 100 + 2 * 2 = 104 and not 105, while 3.5 becomes 4. The other curves work
    // with the unrounded step and drop the fraction at the end: 7 + 0.5 * 9 = 11.5 gives 11, and
    // 337.5 gives 337.
    Case cases[] = {
        {"linear 100 + round(2.5)=2", Curve(false, false, 100, 2.5f, 0, 0), 0, 100},
        {"linear 100 + round(2.5)=2", Curve(false, false, 100, 2.5f, 0, 0), 1, 102},
        {"linear 100 + round(2.5)=2", Curve(false, false, 100, 2.5f, 0, 0), 2, 104},
        {"linear 100 + round(3.5)=4", Curve(false, false, 100, 3.5f, 0, 0), 3, 112},
        {"linear 150 + 75", Curve(false, false, 150, 75.0f, 0, 0), 9, 825},
        {"manual, level past the end", manual, 5, 30},
        {"manual 19.9 truncates", manual, 1, 19},
        {"exponential 250 * 1.35^0", Curve(true, false, 250, 1.35f, 0, 0), 0, 250},
        {"exponential 250 * 1.35 = 337.5", Curve(true, false, 250, 1.35f, 0, 0), 1, 337},
        {"exponential 250 * 1.8225 = 455.6", Curve(true, false, 250, 1.35f, 0, 0), 2, 455},
        {"exponential 250 * 2.460375 = 615.1", Curve(true, false, 250, 1.35f, 0, 0), 3, 615},
        {"exponential 250 * 20.10656 = 5026.6", Curve(true, false, 250, 1.35f, 0, 0), 10, 5026},
        {"quadratic 100 + 40 * 1", Curve(false, true, 100, 40.0f, 0, 0), 1, 140},
        {"quadratic 100 + 40 * 9", Curve(false, true, 100, 40.0f, 0, 0), 3, 460},
        {"quadratic 100 + 40 * 144", Curve(false, true, 100, 40.0f, 0, 0), 12, 5860},
        {"quadratic 7 + 0.5 * 9 = 11.5", Curve(false, true, 7, 0.5f, 0, 0), 3, 11},
        {"exponential past the 64-bit range", Curve(true, false, 1'000'000'000'000'000, 10.0f, 0, 0), 10, max},
        {"linear past the 64-bit range", Curve(false, false, max - 1, 5.0f, 0, 0), 3, max},
    };
    for (const Case& c : cases) EXPECT_EQ(c.data.GetCost(c.level), c.cost) << c.what << " at level " << c.level;
}

// Values follow the same three curves as costs but stay fractional: a linear step of 0.25 is not
// rounded, so level 12 gives 1 + 0.25 * 12 = 4. The flag of GetValue decides whether the level cap
// applies.
TEST(UpgradeDataTest, ValueCurvesCapsAndFormats) {
    struct Case {
        const char* what;
        UpgradeData data;
        int level;
        float value;
    } cases[] = {
        {"linear 10 + 5 * 4", Curve(false, false, 0, 0, 10.0f, 5.0f), 4, 30.0f},
        {"linear 1 + 0.25 * 12", Curve(false, false, 0, 0, 1.0f, 0.25f), 12, 4.0f},
        {"exponential 2 * 1.5^3", Curve(true, false, 0, 0, 2.0f, 1.5f), 3, 6.75f},
        {"quadratic 1 + 0.5 * 16", Curve(false, true, 0, 0, 1.0f, 0.5f), 4, 9.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.data.GetValue(c.level, true), c.value) << c.what;

    UpgradeData internal = Curve(false, false, 0, 0, 10.0f, 5.0f);
    // The second flag makes the cap internal: buying goes on past level 3, but the capped value
    // stays at 10 + 5 * 3 = 25. Without the cap, level 10 gives 10 + 5 * 10 = 60.
    internal.SetUpgradeLevelCapObject({true, true, 3});
    EXPECT_FALSE(internal.IsAtLevelCap(10)) << "an internal cap keeps it buyable";
    EXPECT_FLOAT_EQ(internal.GetValue(10, true), 25.0f) << "the level-3 value";
    EXPECT_FLOAT_EQ(internal.GetValue(10, false), 60.0f);
    internal.SetBenefitFormatString("{0}s");
    EXPECT_EQ(internal.GetValueFormatted(10), "60s") << "the formatted value is uncapped";

    UpgradeData plain = Curve(false, false, 1234567, 0, 2.5f, 0);
    // An ordinary cap stops buying from level 3 on, and levels above it count as capped too. The
    // zero steps keep cost and value constant, so the format checks below depend on the initial
    // numbers alone.
    plain.SetUpgradeLevelCapObject({true, false, 3});
    EXPECT_FALSE(plain.IsAtLevelCap(2));
    EXPECT_TRUE(plain.IsAtLevelCap(3));
    EXPECT_TRUE(plain.IsAtLevelCap(4));
    EXPECT_FLOAT_EQ(plain.GetValue(9, true), 2.5f);
    EXPECT_EQ(plain.GetCostFormatted(0), "$1,234,567");
    // The default format groups the thousands; "0" turns the grouping off and the dollar sign
    // stays.
    EXPECT_EQ(plain.GetCostFormatted(0, "0"), "$1234567");
    EXPECT_EQ(plain.GetValueFormatted(0), "2.5s");

    // A record with nothing set has no cap and no decay, and shows the placeholder name that the
    // shipped records are later checked against.
    UpgradeData uncapped;
    EXPECT_FALSE(uncapped.IsAtLevelCap(1000));
    EXPECT_FALSE(uncapped.CanDecay());
    EXPECT_EQ(uncapped.GetName(), "override me");
    EXPECT_EQ(uncapped.GetOrder(), -1);
}

// Starts with a record that must load, so a parser that refuses everything cannot pass. Sections
// may be left out, as the decay records at the end show, so each refusal comes from the field
// given in its case.
TEST(UpgradeDataTest, ImpossibleRecordsAreRefusedWithTheReason) {
    const std::string good =
        R"({"m_name": "N", "m_cost": {"initialValue": 10, "increaseValue": 2}, "m_value": {"initialValue": 1}})";
    std::string error;
    ASSERT_NE(UpgradeData::FromJson(good, error), nullptr) << error;

    // NaN and Infinity are written as strings because JSON has no literal for them. List entries
    // are counted from 0, so the -1 in [10, -1] is entry 1. An empty reason means that the wording
    // is left open.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"m_cost": {"initialValue": -5}})", "negative"},
        {R"({"m_cost": {"increaseValue": -1}})", "negative"},
        {R"({"m_cost": {"increaseValue": "NaN"}})", "finite"},
        {R"({"m_cost": {"manualEntry": [10, -1]}})", "entry 1 is negative"},
        {R"({"m_value": {"initialValue": "Infinity"}})", "not finite"},
        {R"({"m_value": {"manualEntry": [1, "NaN"]}})", "entry 1"},
        {R"({"m_levelCap": {"isCapped": true, "maxLevel": -2}})", "cap is negative"},
        {R"({"m_cost": {"freeUpgradeAfterUpgradingChance": 150}})", "percentage"},
        {R"({"m_decayData": {"minValue": 5, "maxValue": 1, "enabled": true}})", "above its maxValue"},
        {R"({"m_decayData": {"decay": "NaN"}})", "not finite"},
        {R"({"m_cost": 5})", ""},
        {R"({"m_cost": {"initialValue": 1.5}})", ""},
        {R"(not json)", ""},
    };
    for (const Case& c : cases) {
        // Without this a message left by an earlier case could satisfy the checks of this one.
        error.clear();
        EXPECT_EQ(UpgradeData::FromJson(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
        // Searching for an empty reason succeeds in any text, so this is the check that makes the
        // last three cases demand a message at all.
        EXPECT_FALSE(error.empty()) << c.json;
    }

    auto decays = UpgradeData::FromJson(
        R"({"m_decayData": {"minValue": 1, "maxValue": 9, "enabled": true, "decay": 0.5}})", error);
    ASSERT_NE(decays, nullptr) << error;
    EXPECT_TRUE(decays->CanDecay());
    EXPECT_FLOAT_EQ(decays->GetDecayValue(), 0.5f);
    // An explicit null is accepted like a section left out, not refused as a value of the wrong
    // type.
    auto noDecay = UpgradeData::FromJson(R"({"m_decayData": null})", error);
    ASSERT_NE(noDecay, nullptr) << error;
    EXPECT_FALSE(noDecay->GetDecaySettings().has_value()) << "null means no decay settings";
}

// There is no fixture here, so the test supplies the world, the folder and the log capture itself,
// in place before the first load.
TEST(UpgradeDataTest, ShippedRecordsLoadAndBrokenFilesAreReportedWithTheirPath) {
    engine::World world;
    econtest::PrefsFolder folder;
    engine::LogCapture capture;
    for (const char* id :
         {ProjectUpgrades::OFFLINE_EARNINGS, ProjectUpgrades::UPGRADE_EXAMPLE0, ProjectUpgrades::UPGRADE_EXAMPLE1}) {
        auto data = UpgradeData::Load(std::string("Data/Upgrades/") + id);
        ASSERT_NE(data, nullptr) << id;
        EXPECT_NE(data->GetName(), "override me") << id;
        // Costs grow with the level, and no value is below the one before.
        for (int level = 0; level < 20; ++level) {
            // Costs must rise strictly, while equal neighbouring values are allowed, since the
            // capped value stops growing once a cap is reached.
            EXPECT_LT(data->GetCost(level), data->GetCost(level + 1)) << id << " " << level;
            EXPECT_LE(data->GetValue(level, true), data->GetValue(level + 1, true)) << id << " " << level;
        }
    }
    // Also fixes the starting point for the count below: the two errors expected there can only
    // come from the two failed loads.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0);

    // The file is written with its extension but loaded without it. This one parses as JSON and
    // fails on its content, whereas the missing one fails earlier, so the two messages must
    // differ.
    ASSERT_TRUE(engine::Resources::WriteFile("Data/Upgrades/broken.json", R"({"m_cost": {"initialValue": -100}})"));
    EXPECT_EQ(UpgradeData::Load("Data/Upgrades/broken"), nullptr);
    EXPECT_EQ(UpgradeData::Load("Data/Upgrades/missing"), nullptr);
    ASSERT_EQ(capture.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains("\"Data/Upgrades/broken\" is unusable: the cost's initialValue is negative"));
    EXPECT_TRUE(capture.Contains("\"Data/Upgrades/missing\" could not be loaded"));
}
