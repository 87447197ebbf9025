/*
 * Checks how experience points turn into levels, how the manager stores and announces them, and
 * how reward percentages are kept per item. The arithmetic is first driven on a bare component
 * with a small fixed table, then through the manager, whose static events are recorded as text so
 * that their order can be compared. Saved values are read from the store by key and again after a
 * restart, which replaces the world and its singletons. The table loader is fed deliberately bad
 * files and must answer with an empty table and one logged error.
 */
#include <cmath>

#include "EconomyTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ProgressRewardManager.h"

using namespace VTGameplay;
using econtest::EconomyTest;
using econtest::Record;

namespace {

// Each row holds the XP target for leaving a level and that level's reward. Counted across levels
// the targets are running totals, so level 1 spans 100 to 250. Restarting at each level, the
// second row asks for 250 fresh points. The rising targets make one table fit both modes.
ExpData Table() {
    ExpData d;
    d.levelData = {{100, 5}, {250, 7}, {500, 9}};
    return d;
}

class ExperienceTest : public EconomyTest {
protected:
    // An object with the arithmetic and the manager, as a scene would place them.
    ExperienceManager* Make(bool accumulative) {
        engine::GameObject* go = engine::GameObject::Create("Experience");
        // The object stays inactive until the table, the mode and the manager are all in place, so
        // activation finds a configured Experience beside the manager.
        go->SetActive(false);
        Experience* xp = go->AddComponent<Experience>();
        xp->SetXPData(Table());
        xp->SetAccumulativeXP(accumulative);
        ExperienceManager* m = go->AddComponent<ExperienceManager>();
        go->SetActive(true);
        return m;
    }
    // Belongs to the fixture and not to the run, so it outlives the recorders in a test body and
    // survives Restart().
    std::vector<std::string> log;
};

}  // namespace

// The two modes part on the same gift: 120 points reach level 1 in both, but one keeps the total
// of 120 and the other only the 20 left after paying 100. Reaching a target exactly counts, as the
// last case shows. Progress is not clamped: a total of 1000 gives 900 / 150 = 6, because a single
// call climbs one level at most.
TEST_F(ExperienceTest, LevelsFromTheTableCountedAcrossLevelsOrRestartingAtEach) {
    struct Case {
        bool accumulative;
        int give;
        bool levelled;
        int level, xp;
        float progress;
    } cases[] = {
        {true, 120, true, 1, 120, (120.0f - 100.0f) / (250.0f - 100.0f)},
        {false, 120, true, 1, 20, 20.0f / 250.0f},
        {true, 1000, true, 1, 1000, (1000.0f - 100.0f) / 150.0f},  // one level per call, however much
        {true, 99, false, 0, 99, 0.99f},
        {false, 100, true, 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("XP");
        Experience* xp = go->AddComponent<Experience>();
        xp->SetXPData(Table());
        xp->SetAccumulativeXP(c.accumulative);
        // Starts from level 0 with no XP, after the table and mode that give those numbers their
        // meaning.
        xp->Init(0, 0);
        EXPECT_EQ(xp->GiveXP(c.give), c.levelled) << c.give;
        EXPECT_EQ(xp->Level(), c.level) << c.give;
        EXPECT_EQ(xp->CurrentXP(), c.xp) << c.give;
        EXPECT_NEAR(xp->CurrentXPNormalized(), c.progress, 1e-6f) << c.give;
        // 99 is far outside the three rows, so the reward falls back to the row of the level just
        // reached: 7 at level 1, 5 at level 0.
        EXPECT_EQ(xp->GetReward(99), c.level == 1 ? 7 : 5) << "the current level's reward";
    }
}

// Levels count from 0, so three rows give a MaxLevel of 3 while the highest level that can be held
// is 2. Further XP must neither report a level-up nor move the level.
TEST_F(ExperienceTest, TheTopLevelHoldsWithAFullBar) {
    for (bool accumulative : {true, false}) {
        engine::GameObject* go = engine::GameObject::Create("XP");
        Experience* xp = go->AddComponent<Experience>();
        xp->SetXPData(Table());
        xp->SetAccumulativeXP(accumulative);
        // The starting XP has to suit the mode: a running total at level 2 is already past 250,
        // while a restarting count may begin at 0.
        xp->Init(2, accumulative ? 260 : 0);
        EXPECT_EQ(xp->MaxLevel(), 3);
        EXPECT_FALSE(xp->GiveXP(100000)) << "no level past the last";
        EXPECT_FALSE(xp->GiveXP(1));
        EXPECT_EQ(xp->Level(), 2);
        EXPECT_FLOAT_EQ(xp->CurrentXPNormalized(), 1.0f) << "a full bar, no division by zero";
        EXPECT_TRUE(std::isfinite(xp->CurrentXPNormalized()));
    }
}

// The recorders are attached before the manager exists, so the expected log also shows that
// creating it raises neither event. 40 points give 40 / 100 = 0.4; 80 more make 120, which enters
// level 1 and shows 20 / 150 = 0.133333.
TEST_F(ExperienceTest, ManagerAnnouncesLevelUpBeforeXPAndRestoresAfterARestart) {
    auto levelUps = Record(ExperienceManager::LevelUp, log, [](int level, int reward) {
        return "level " + std::to_string(level) + " reward " + std::to_string(reward);
    });
    auto xpChanges = Record(ExperienceManager::XPChanged, log, [](float p) { return "xp " + std::to_string(p); });
    ExperienceManager* m = Make(true);
    m->GiveXP(40);
    m->GiveXP(80);
    EXPECT_EQ(log, (std::vector<std::string>{"xp 0.400000", "level 1 reward 7", "xp 0.133333"}));
    EXPECT_EQ(VTCore::Vostel::GetInt("current_level", -1), 1);
    EXPECT_EQ(VTCore::Vostel::GetInt("current_xp", -1), 120);

    // LevelUp comes before either value is stored: its listeners still read the previous ones.
    std::vector<std::string> writes;
    // Reads the store from inside the event, the one moment when the previous values are still
    // there. The address of the local vector identifies the delegate, so it must be removed before
    // that vector goes away.
    auto spy = engine::Delegate<int, int>::FromFunctor(&writes, [&](int, int) {
        writes.push_back(std::to_string(VTCore::Vostel::GetInt("current_level", -1)) + "/" +
                         std::to_string(VTCore::Vostel::GetInt("current_xp", -1)));
    });
    ExperienceManager::LevelUp.Add(spy);
    // The total becomes 320, past the 250 that ends level 1, so this call raises LevelUp once
    // more.
    m->GiveXP(200);
    ExperienceManager::LevelUp.Remove(spy);
    EXPECT_EQ(writes, (std::vector<std::string>{"1/120"})) << "LevelUp is raised before either is stored";
    EXPECT_EQ(VTCore::Vostel::GetInt("current_level", -1), 2);

    Restart();
    // The new manager is given the same table and mode again; only the level and the total of 320
    // come back from the store.
    ExperienceManager* again = Make(true);
    EXPECT_EQ(again->Level(), 2);
    EXPECT_EQ(again->CurrentXP(), 320);
    EXPECT_EQ(again->MaxLevel(), 3);
}

// Covers the shipped table, then tables that cannot work. The flag given to Problem selects the
// accumulating reading, where equal targets are an error because the next level would need no more
// XP in total.
TEST_F(ExperienceTest, ShippedTableLoadsAndImpossibleTablesLeaveAnInertExperience) {
    engine::LogCapture capture;
    ExperienceManager* m = ExperienceManager::Instance();  // on demand: the authored table comes along
    ASSERT_NE(m->GetExperience(), nullptr);
    EXPECT_GE(m->MaxLevel(), 10);
    const ExpData& table = m->GetExperience()->XPData();
    EXPECT_EQ(table.Problem(true), "");
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0);
    // Giving exactly the first target from a fresh start reaches level 1 whatever number the
    // shipped table holds there.
    m->GiveXP(table.levelData[0].nextLevelXP);
    EXPECT_EQ(m->Level(), 1);

    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"levelData": []})", "no levels"},
        {R"({"levelData": [{"nextLevelXP": 0, "reward": 1}]})", "must be positive"},
        {R"({"levelData": [{"nextLevelXP": 10, "reward": -1}]})", "negative reward"},
        {R"({"levelData": [{"nextLevelXP": 10}, {"nextLevelXP": 10}]})", "no more XP in total"},
        {R"({"levelData": 3})", "unusable"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one error and the reason belong to this file and
        // not to an earlier one.
        capture.Clear();
        ASSERT_TRUE(engine::Resources::WriteFile("Data/Experience/Bad.json", c.json));
        ExpData loaded = ExpData::Load("Data/Experience/Bad");
        EXPECT_TRUE(loaded.levelData.empty()) << c.json;
        EXPECT_EQ(capture.Count(engine::LogType::Error), 1) << c.json;
        EXPECT_TRUE(capture.Contains("\"Data/Experience/Bad\" is unusable")) << c.json;
        EXPECT_TRUE(capture.Contains(c.reason)) << c.json;
    }
    ExpData steady;
    steady.levelData = {{10, 0}, {10, 0}};
    EXPECT_EQ(steady.Problem(false), "") << "restarting at each level, equal targets are fine";

    engine::GameObject* go = engine::GameObject::Create("Inert");
    Experience* inert = go->AddComponent<Experience>();
    inert->SetXPData(ExpData{});
    // Level 3 is asked of a table without rows; the level must come out as 0, and no lookup may
    // reach for a row.
    inert->Init(3, 0);
    EXPECT_FALSE(inert->GiveXP(50));
    EXPECT_EQ(inert->Level(), 0);
    EXPECT_EQ(inert->GetReward(0), 0);
    EXPECT_FLOAT_EQ(inert->CurrentXPNormalized(), 0.0f);
}

// Percentages are kept per client ID: an unknown ID reads 0, 62.5 is not enough, 100 unlocks, and
// skipping the reward puts it back to 0.
TEST_F(ExperienceTest, ProgressRewardsKeepPercentagesAndNeverShowThePopup) {
    ProgressRewardManager* p = ProgressRewardManager::Instance();
    EXPECT_FALSE(p->IsEnabled());
    EXPECT_FLOAT_EQ(p->GetRewardProgressFromClientID("truck_fire"), 0.0f);
    p->SetNewProgressForClientID("truck_fire", 62.5f);
    EXPECT_FALSE(p->HasProgressedEnoughToUnlock("truck_fire"));
    p->SetNewProgressForClientID("truck_fire", 100.0f);
    EXPECT_TRUE(p->HasProgressedEnoughToUnlock("truck_fire"));
    p->SetNewProgressForClientID("truck_gold", 37.25f);
    p->UserSkippedReward("truck_fire");
    EXPECT_FLOAT_EQ(p->GetRewardProgressFromClientID("truck_fire"), 0.0f);
    EXPECT_FLOAT_EQ(p->GetRewardIncreaseForLevel(3), 0.0f);

    std::vector<ProgressRewardManager::Result> results;
    CosmeticManager::Instance();
    // The result is checked without stepping a frame, so the callback has to run inside the call.
    // The second call shows that a null callback is accepted.
    p->TryDoUnlockFlow(4, [&](ProgressRewardManager::Result r) { results.push_back(r); });
    p->TryDoUnlockFlow(4, nullptr);
    EXPECT_EQ(results, (std::vector<ProgressRewardManager::Result>{ProgressRewardManager::Result::PopupNotShown}));

    auto ended = Record(ProgressRewardManager::ItemFillEndedEvent, log,
                        [](const std::string& id, bool unlocked) { return id + (unlocked ? " unlocked" : " locked"); });
    auto target = Record(ProgressRewardManager::ItemAtTargetPercent, log,
                         [](const std::string& id) { return id + " at target"; });
    auto started = Record(ProgressRewardManager::ItemFillStartedEvent, log, [] { return std::string("started"); });
    p->SendItemFillStartedEvent();
    p->SendItemAtTargetPercent("truck_gold");
    p->SendItemFillEndedEvent("truck_gold", true);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "truck_gold at target", "truck_gold unlocked"}));

    Restart();
    EXPECT_FLOAT_EQ(ProgressRewardManager::Instance()->GetRewardProgressFromClientID("truck_gold"), 37.25f);
}
