/*
 * Checks money, named resources, scores, the preference helpers and indexed lists against both
 * what they announce and what they store. Events are collected as strings through Record, so one
 * vector comparison covers their order, their values and the absence of unwanted ones. Values live
 * either in VTCore::Vostel or in engine::PlayerPrefs, and the tests also read those stores
 * directly. After Restart() each singleton is fetched anew, so what it then reports has to come
 * from storage.
 */
#include <limits>

#include "EconomyTestSupport.h"
#include "engine/core/Debug.h"
#include "kit/economy/Accessor.h"
#include "kit/economy/LocalPrefsExtension.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"

using namespace VTGameplay;
using econtest::EconomyTest;
using econtest::Record;

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
std::string Money(int64_t v) { return std::to_string(v); }
}  // namespace

TEST_F(EconomyTest, BankAnnouncesEveryChangeAndPurchasesNeverGoBelowZero) {
    std::vector<std::string> log;
    // The recorder is attached before the first Instance() call, because creating the bank already
    // raises the event for the loaded balance.
    auto rec = Record(SimpleBank::MoneyValueChanged, log, Money);
    SimpleBank* bank = SimpleBank::Instance();
    EXPECT_EQ(log, (std::vector<std::string>{"0"})) << "Init announces the loaded balance";

    bank->AddMoney(150);
    bank->AddMoney(-20, "debug");
    // 150 - 20 leaves 130, so 131 is the smallest cost that must be refused, and 130 the largest
    // that may pass.
    EXPECT_FALSE(bank->Purchase(131)) << "one unit more than the balance";
    EXPECT_TRUE(bank->CanAfford(130));
    EXPECT_TRUE(bank->Purchase(130)) << "exactly the balance";
    EXPECT_EQ(bank->Money(), 0);
    // Only purchases are held at zero; an override may set a negative balance and is announced
    // like any other change.
    bank->OverrideMoney(-5);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "150", "130", "0", "-5"})) << "a failed purchase raises nothing";
    // Each event comes after the store holds the value.
    EXPECT_EQ(VTCore::Vostel::GetLong("simple_bank_money", 99), -5);
}

TEST_F(EconomyTest, BankAndResourcesSaturateInsteadOfWrapping) {
    SimpleBank* bank = SimpleBank::Instance();
    bank->OverrideMoney(kMax - 5);
    // The plain sum would lie 5 past the limit. Signed overflow is undefined in C++, so the limit
    // has to be tested before adding rather than on the result.
    bank->AddMoney(10);
    EXPECT_EQ(bank->Money(), kMax);
    bank->OverrideMoney(kMin + 5);
    bank->AddMoney(-10);
    EXPECT_EQ(bank->Money(), kMin);
    bank->OverrideMoney(kMax);
    EXPECT_TRUE(bank->Purchase(-10)) << "a negative cost adds, and still stops at the limit";
    EXPECT_EQ(bank->Money(), kMax);

    ResourcesManager* res = ResourcesManager::Instance();
    res->RegisterResource("gems");
    res->OverrideValue("gems", kMax - 1);
    res->Add("gems", kMax);
    EXPECT_EQ(res->GetResource("gems"), kMax);
    // Opposite signs cannot overflow: the largest value plus the smallest is exactly -1, so the
    // sum must not be clamped. It also shows that Add can take a resource below zero.
    res->Add("gems", kMin);
    EXPECT_EQ(res->GetResource("gems"), -1);
}

TEST_F(EconomyTest, BankBalanceSurvivesARestart) {
    // A store that kept only 32 bits would give back 410065408, which is 9000000000 less twice
    // 4294967296.
    SimpleBank::Instance()->AddMoney(9'000'000'000);  // past 32 bits
    Restart();
    std::vector<std::string> log;
    // Attached after the restart and before the bank is fetched, so the log holds only the
    // announcement of the reloaded balance.
    auto rec = Record(SimpleBank::MoneyValueChanged, log, Money);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 9'000'000'000);
    EXPECT_EQ(log, (std::vector<std::string>{"9000000000"}));
}

TEST_F(EconomyTest, ResourcesAreRegisteredKeptAsTextAndAnnounced) {
    // Written before registration, so RegisterResource has to pick up the 7 from "Resource_" plus
    // the id instead of starting at 0.
    engine::PlayerPrefs::SetString("Resource_keys", "7");
    std::vector<std::string> log;
    auto rec = Record(ResourcesManager::ResourceValueChanged, log,
                      [](const std::string& id, int64_t v) { return id + "=" + std::to_string(v); });
    ResourcesManager* res = ResourcesManager::Instance();
    res->RegisterResource("keys");
    res->RegisterResource("gems");
    res->Add("gems", 40);
    EXPECT_FALSE(res->Purchase("keys", 8));
    EXPECT_TRUE(res->Purchase("keys", 7));
    EXPECT_TRUE(res->CanAfford("gems", 40));
    EXPECT_FALSE(res->CanAfford("gems", 41));
    // Registration announces the starting value, 7 from storage for keys and 0 for gems. The
    // refused purchase of 8 leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"keys=7", "gems=0", "gems=40", "keys=0"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Resource_gems"), "40") << "decimal text in the local preferences";

    engine::LogCapture capture;
    res->RegisterResource("gems");
    EXPECT_EQ(res->GetResource("gems"), 40) << "a second registration changes nothing";
    EXPECT_EQ(res->GetResource("fuel"), 0);
    res->Add("fuel", 5);
    // A cost of 0 is refused as well, so a free purchase does not count as success for an id that
    // was never registered.
    EXPECT_FALSE(res->Purchase("fuel", 0));
    EXPECT_TRUE(capture.Contains("\"gems\" is already registered"));
    EXPECT_EQ(capture.Count(engine::LogType::Error), 4) << "each use of an unregistered id is reported";
    // The failed Add must not leave an entry behind that a later registration would load.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Resource_fuel"));

    Restart();
    // Registrations do not outlast a restart; the id is registered again, and only then is its
    // stored amount available.
    ResourcesManager::Instance()->RegisterResource("gems");
    EXPECT_EQ(ResourcesManager::Instance()->GetResource("gems"), 40);
}

TEST_F(EconomyTest, ScoreEventsBestsAndPlacements) {
    std::vector<std::string> log;
    auto scores = Record(ScoreManager::ScoreChanged, log, [](int v) { return std::to_string(v); });
    // Both events write to the same log, so their order relative to each other is visible. This
    // one carries no value, hence the fixed word.
    auto placements = Record(ScoreManager::PlacementChanged, log, [] { return std::string("placement"); });
    ScoreManager* score = ScoreManager::Instance();
    // This exact string is also the sub-key under which bests are stored, as the reads below show,
    // so changing it would separate the game from bests already saved.
    EXPECT_EQ(score->ScorePlacement(), "Detaulf");
    score->AddScore(0);
    score->AddScore(30);
    score->SetScore(30);
    score->SetScore(25);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "30", "25"})) << "AddScore(0) raises, SetScore to the same does not";

    score->UpdateScores();
    EXPECT_EQ(score->Score(), 0);
    // The best comes from the score at the moment the run is closed. This run reached 30 but ended
    // at 25, so 25 is recorded.
    EXPECT_EQ(score->BestScore(), 25);
    EXPECT_EQ(score->BestSessionScore(), 25);
    EXPECT_EQ(log.size(), 3u) << "closing a run raises nothing";
    score->SetScore(25);
    score->UpdateScores();
    EXPECT_EQ(VTCore::Vostel::GetInt("best_score", 0, "Detaulf"), 25) << "a tie is no new best";

    score->ChangePlacement("Detaulf");
    EXPECT_EQ(log.back(), "25") << "the current placement changes nothing";
    // Stored behind the manager's back, so that ChangePlacement has to load the 80 for "Hard". The
    // 12 points added next make the reset to 0 visible.
    VTCore::Vostel::SetInt("best_score", 80, "Hard");
    score->AddScore(12);
    score->ChangePlacement("Hard");
    EXPECT_EQ(log.back(), "placement");
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->BestScore(), 80);
    EXPECT_EQ(score->BestSessionScore(), 0);
    EXPECT_EQ(score->GetBestScore(), 80);
    EXPECT_EQ(score->GetBestScore("Detaulf"), 25);
    EXPECT_EQ(score->GetBestScore("Nowhere"), 0);
    score->ChangePlacement("Detaulf");
    EXPECT_EQ(score->BestSessionScore(), 25) << "bests since the start are kept per placement";

    score->AddScore(std::numeric_limits<int>::max());
    // Adding 1 to the largest int would overflow; the score has to stay at the limit instead of
    // turning negative.
    score->AddScore(1);
    EXPECT_EQ(score->Score(), std::numeric_limits<int>::max()) << "saturates";
    score->UpdateScores();
    Restart();
    ScoreManager* again = ScoreManager::Instance();
    EXPECT_EQ(again->BestScore(), std::numeric_limits<int>::max()) << "the best ever survives";
    EXPECT_EQ(again->BestSessionScore(), 0) << "the best since the start does not";
}

TEST_F(EconomyTest, LocalPrefsLongsAndBools) {
    struct Case {
        const char* stored;  // null: no entry
        // With a fallback of 42, a missing or empty entry gives 42, while text that is not a whole
        // number gives 0. Outer spaces and a plus sign are accepted. Twenty nines do not fit in 64
        // bits and give 0, not the largest value.
        int64_t expected;
    } cases[] = {
        {nullptr, 42}, {"", 42},     {"1500", 1500}, {"-9000000000", -9'000'000'000}, {" 12 ", 12}, {"+7", 7},
        {"abc", 0},    {"12abc", 0}, {"1.5", 0},     {"99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        // Each case starts without an entry; otherwise the null case would read what an earlier
        // one stored.
        engine::PlayerPrefs::DeleteKey("k");
        if (c.stored) engine::PlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(LocalPrefsExtension::GetLong("k", 42), c.expected) << (c.stored ? c.stored : "(none)");
    }
    LocalPrefsExtension::SetLong("k", std::numeric_limits<int64_t>::min());
    EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "-9223372036854775808");
    // The smallest value has no positive counterpart in 64 bits, so parsing the digits first and
    // negating afterwards would not bring it back.
    EXPECT_EQ(LocalPrefsExtension::GetLong("k"), std::numeric_limits<int64_t>::min());

    EXPECT_TRUE(LocalPrefsExtension::GetBool("b", true));
    EXPECT_FALSE(LocalPrefsExtension::GetBool("b"));
    LocalPrefsExtension::SetBool("b", true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("b"), 1);
    EXPECT_TRUE(LocalPrefsExtension::GetBool("b"));
    engine::PlayerPrefs::SetInt("b", 2);
    // The fallback of true is not used here because an entry exists; its value 2 is simply not 1.
    EXPECT_FALSE(LocalPrefsExtension::GetBool("b", true)) << "only 1 is true";
}

namespace {
// The class passes itself as a template argument, so Instance() returns this type and each
// accessor has a singleton of its own.
class TipAccessor : public Accessor<std::string, TipAccessor> {
public:
    std::string SetIndexSaveKey() override { return "tip_index"; }
    std::string SetIndexSaveSubKey() override { return "_street"; }
};
// Keeps its index in the save store: a registered key with a sub-key.
class BucketAccessor : public Accessor<int, BucketAccessor> {
public:
    std::string SetIndexSaveKey() override { return "cosmetic_unlock_index"; }
    std::string SetIndexSaveSubKey() override { return "a"; }
    // With buckets the sub-key is handed to the save store separately, as the GetInt call in the
    // test shows, instead of being appended to the key.
    bool UseBuckets() override { return true; }
};
}  // namespace

TEST_F(EconomyTest, AccessorMapsIndicesAndPersistsItsIndex) {
    TipAccessor* tips = TipAccessor::Instance();
    tips->SetList({"a", "b", "c", "d", "e"});
    struct Case {
        bool loop, clamp;
        // -1 loops over the whole list: 7 % 5 = 2 gives "c". A positive count loops only over that
        // many items at the end. With 2, indices past the list alternate between "d" and "e": (8 -
        // 5) % 2 = 1 gives "e". With 3 they run through "c", "d" and "e": (9 - 5) % 3 = 1 gives
        // "d".
        int lastX, index;
        const char* expected;
    } cases[] = {
        {true, false, -1, 7, "c"},  {true, false, -1, 4, "e"},
        {true, false, -1, -1, "a"},  // remainder keeps the sign, then clamped
        {true, false, 2, 7, "d"},   {true, false, 2, 8, "e"},
        {true, false, 2, 5, "d"},   {true, false, 2, 2000000001, "d"},
        {true, false, 3, 9, "d"},   {false, true, -1, 9, "e"},
        {false, true, -1, 2, "c"},  {false, false, -1, 1, "b"},
    };
    for (const Case& c : cases) {
        // All three settings are written for each case, since the accessor is shared and would
        // otherwise keep those of the case before.
        tips->SetLoop(c.loop);
        tips->SetClamp(c.clamp);
        tips->SetLoopLastX(c.lastX);
        EXPECT_EQ(tips->Get(c.index), c.expected) << c.loop << c.clamp << " lastX " << c.lastX << " index " << c.index;
    }
    {
        engine::LogCapture capture;
        tips->SetLoop(false);
        tips->SetClamp(false);
        EXPECT_EQ(tips->Get(5), "") << "outside the list without looping or clamping";
        tips->SetLoop(true);
        tips->SetLoopLastX(0);
        EXPECT_EQ(tips->Get(9), "e") << "a count of 0 would never reach the list";
        EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
    }
    tips->SetLoopLastX(-1);
    tips->Remove(std::string("b"));
    tips->Add(std::string("f"));
    EXPECT_EQ(tips->GetList(), (std::vector<std::string>{"a", "c", "d", "e", "f"}));

    EXPECT_EQ(tips->GetCurrent(), "a");
    // The index is stored as counted, 0 + 3 + 3 = 6, and wraps only when an item is read. With
    // five items 6 % 5 = 1, which is "c" now that "b" is gone.
    tips->IncrementIndex(3);
    tips->IncrementIndex(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tip_index_street"), 6) << "key and sub-key joined";
    EXPECT_EQ(tips->GetCurrent(), "c") << "6 wraps to 1";

    BucketAccessor* inBucket = BucketAccessor::Instance();
    inBucket->SetList(std::vector<int>{10, 20, 30});
    inBucket->SetIndex(2);
    // The fallback of -1 differs from the expected index, so a missing entry cannot pass as a
    // stored one.
    EXPECT_EQ(VTCore::Vostel::GetInt("cosmetic_unlock_index", -1, "a"), 2);
    Restart();
    EXPECT_EQ(BucketAccessor::Instance()->GetIndex(), 2) << "from the save store";
    EXPECT_EQ(TipAccessor::Instance()->GetIndex(), 6) << "from the local preferences";

    engine::LogCapture capture;
    // The index 2 came back from storage but the list did not, so the accessor has an index and
    // nothing to apply it to.
    EXPECT_EQ(BucketAccessor::Instance()->GetCurrent(), 0) << "an empty list gives a default item";
    EXPECT_TRUE(capture.Contains("empty list"));
}
