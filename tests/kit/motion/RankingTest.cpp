/*
 * Tests the shared ranking and the name lists for computer players, both of which keep static
 * state. Players enter the ranking when created; point changes merely mark it, and one sort with
 * one event follows in the next frame's late update, so the tests step the world before they read
 * the order. The name tests need no world: each restores the default lists first, then checks
 * their contents, the index both lists share and the shuffle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "kit/motion/RandomAINameManager.h"
#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"

using namespace engine;
using VTGameplay::RandomAINameManager;
using VTGameplay::RankedPlayer;
using VTGameplay::Ranking;

namespace {

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ranking::Clear();
        // The event is static and the handler holds this fixture, so TearDown has to clear it
        // before the fixture is gone.
        Ranking::RankingChanged.Add(Delegate<>::FromFunctor(this, [this] { ++changes; }));
    }
    void TearDown() override { Ranking::RankingChanged.Clear(); }

    RankedPlayer* Player(const std::string& name, int points, bool local = false) {
        auto* p = GameObject::Create(name)->AddComponent<RankedPlayer>();
        p->Init(name, local);
        p->SetPoints(points);
        return p;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (RankedPlayer* p : Ranking::RankedPlayers()) names.push_back(p->Name());
        return names;
    }

    World world;
    int changes = 0;
};

}  // namespace

TEST_F(RankingTest, OrdersByPointsThenLocalPlayerThenNamesDescending) {
    Player("Ava", 10);
    Player("Me", 10, true);
    Player("Zoe", 10);
    Player("Top", 30);
    Player("Low", 1);
    world.Step(0.1f);
    // Three players share 10 points: the local one goes first, then the names in falling order,
    // Zoe before Ava. Creation order plays no part.
    EXPECT_EQ(Order(), std::vector<std::string>({"Top", "Me", "Zoe", "Ava", "Low"}));
}

TEST_F(RankingTest, ComparesTwoLocalPlayersConsistently) {
    RankedPlayer* a = Player("A", 5, true);
    RankedPlayer* b = Player("B", 5, true);
    // With both players local the local rule can't decide. If it put the first argument ahead each
    // time, both calls would have the same sign and a sort could not rely on them.
    EXPECT_EQ(Ranking::Compare(a, b), -Ranking::Compare(b, a));
    EXPECT_EQ(Ranking::Compare(a, a), 0);
}

TEST_F(RankingTest, RegistersOnceAndLeavesWhenDestroyed) {
    RankedPlayer* p = Player("Solo", 0);
    // The player is already in the list from its creation, so this second registration must change
    // nothing.
    Ranking::RegisterElement(p);
    EXPECT_EQ(Ranking::RankedPlayers().size(), 1u);
    Object::Destroy(p->gameObject());
    // Destruction takes effect during a step, so the list is read after it.
    world.Step(0.1f);
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}

TEST_F(RankingTest, ManyChangesInOneFrameResortOnce) {
    RankedPlayer* a = Player("A", 0);
    RankedPlayer* b = Player("B", 0);
    // Uses up the change marks left by creating the players, so that the counter can start from 0.
    world.Step(0.1f);
    changes = 0;
    for (int i = 0; i < 5; ++i) b->AddPoints(1);
    EXPECT_EQ(changes, 0) << "nothing before the frame's late update";
    world.Step(0.1f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Order(), std::vector<std::string>({"B", "A"}));
    world.Step(0.1f);
    EXPECT_EQ(changes, 1) << "no change, no event";

    // Leaving neither re-sorts nor announces; Init and Reset do not mark the ranking either.
    a->Reset();
    b->Init("B", false);
    Object::Destroy(a->gameObject());
    world.Step(0.1f);
    // Still 1 after a step in which a player left: listeners get no event for a departure,
    // although the list is already shorter.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Order(), std::vector<std::string>({"B"}));
}

TEST(RandomAINameManagerTest, BuiltInListsKeepTheirQuirks) {
    RandomAINameManager::RestoreDefaults();
    const auto& full = RandomAINameManager::NameList();
    const auto& latin = RandomAINameManager::NameListRestricted();
    // Both sizes stop the test if wrong, because the fixed indexes below would otherwise read past
    // the end.
    ASSERT_EQ(full.size(), 255u);
    ASSERT_EQ(latin.size(), 271u);
    EXPECT_TRUE(std::equal(full.begin(), full.begin() + 62, latin.begin())) << "the same 62 names first";
    EXPECT_EQ(full[61], "Zach");
    EXPECT_EQ(latin[62], "Boomer");
    EXPECT_EQ(full.back(), "Haruto");
    // The last eleven start at 271 - 11 = 260, so the eighth of them is at 260 + 7 = 267.
    EXPECT_EQ(latin[267], "Zivezuv") << "the eighth of the last eleven";
    EXPECT_NE(std::find(full.begin(), full.end(), "李军 "), full.end()) << "trailing space kept";
    EXPECT_NE(std::find(latin.begin(), latin.end(), "Strawb3rry,"), latin.end()) << "trailing comma kept";
    EXPECT_EQ(std::find(latin.begin(), latin.end(), "Baller"), latin.end());
    EXPECT_EQ(std::count(full.begin(), full.end(), "Jordan"), 2) << "repeats kept";
    for (const auto& name : latin)
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
            << name;
}

TEST(RandomAINameManagerTest, OneIndexIsSharedByBothLists) {
    RandomAINameManager::RestoreDefaults();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden") << "list order until the first shuffle";
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Alex");
    // Together with the two calls above this makes 255, one for each name, so the next call starts
    // from the front.
    for (int i = 2; i < 255; ++i) RandomAINameManager::GetRandomName();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden") << "the 256th call wraps";

    RandomAINameManager::RestoreDefaults();
    // The restricted list has 271 names, so 260 calls do not wrap it. Index 260 is past the 255
    // names of the full list, so the next full-list call goes back to 0 and leaves the index at 1.
    for (int i = 0; i < 260; ++i) RandomAINameManager::GetRandomNameRestricted();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 260);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden") << "index past the shorter list wraps first";
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
}

TEST(RandomAINameManagerTest, ShuffleReseedsOnlyForPositiveSeeds) {
    // Returns a copy of the list, so each result outlives the restore at the start of the next
    // call.
    auto shuffled = [](uint32_t state, int seed) {
        RandomAINameManager::RestoreDefaults();
        Random::InitState(state);
        RandomAINameManager::ShuffleList(seed);
        return RandomAINameManager::NameList();
    };
    // The first result takes state 42 from the generator, the second gets it from the seed
    // although the state was 1, and the third shows what state 1 gives without a seed.
    auto a = shuffled(42, 0), b = shuffled(1, 42), c = shuffled(1, 0);
    EXPECT_EQ(a, b) << "seed 42 re-seeds the shared generator";
    EXPECT_NE(a, c) << "seed 0 keeps drawing from where the generator was";
    std::vector<std::string> sortedA = a, sortedDefault;
    RandomAINameManager::RestoreDefaults();
    sortedDefault = RandomAINameManager::NameList();
    EXPECT_NE(a, sortedDefault);
    // Sorting both sides keeps repeated names in the comparison, so a lost or doubled name would
    // show.
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedDefault.begin(), sortedDefault.end());
    EXPECT_EQ(sortedA, sortedDefault) << "a permutation of the same names";

    RandomAINameManager::GetRandomName();
    RandomAINameManager::ShuffleList(3);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1) << "shuffling keeps the index";
    // The lists are static, so the shuffled order would otherwise carry over into whatever runs
    // next.
    RandomAINameManager::RestoreDefaults();
}
