// The street's reward loop through the real scene, input, physics and claw: what an emptied bin
// or mailbox pays and only once, the level bonus, and an engine upgrade bought between runs.
#include <gtest/gtest.h>

#include <cmath>

#include "StreetFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/StartScreen.h"
#include "game/street/Bin.h"
#include "game/street/GarbageTruckAnimator.h"
#include "game/street/LevelResults.h"
#include "game/street/MailBox.h"
#include "game/street/StreetHud.h"
#include "game/street/StreetRewards.h"
#include "game/street/TruckPaint.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ProjectUpgrades.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/ui/PopUpCosmeticUnlock.h"
#include "services/PopUpBase.h"

using namespace engine;
using VTGameplay::ScoreManager;
using VTGameplay::SimpleBank;
using ArmState = GarbageTruckArm::States;

namespace {

// Plays the street as a player would, with the truck's buttons held and let go, and compares the
// bank, the score and the screens before and after. A lift that empties something is paid through
// StreetRewards, which the HUD and the level-complete screen then report. Expected amounts are
// differences measured against the earnings data, so neither the starting balance nor the tuning
// matters. A second StartGame needs the previous run closed first, by GiveUp during a run or by
// ResetGame after the finish.
class RewardLoopTest : public StreetFixture {
protected:
    int64_t Money() const { return SimpleBank::Instance()->Money(); }
    int Score() const { return ScoreManager::Instance()->Score(); }
    const EarningsData& Earnings() const { return StreetRewards::Instance()->earnings(); }
    // Drives to the object and works the arm until it is back at rest with the object let go.
    void EmptyInto(Transform* target) {
        // The arm button stays held from the reach until the arm is at rest. A failed assert here
        // leaves only this helper, not the calling test, which goes on with its own checks.
        DriveTo(target);
        Press(GameScreenButtonType::Arm);
        ASSERT_TRUE(ArmReaches(ArmState::UP, 8.0f));
        ASSERT_TRUE(ArmReaches(ArmState::IDLE, 10.0f));
        Release(GameScreenButtonType::Arm);
        Step(30);
    }
    // Holds GO until the level-complete screen shows; the seconds of game time it took.
    float DriveToFinish(float maxSeconds = 60.0f) {
        float start = Time::time();
        Press(GameScreenButtonType::Forward);
        // The cast gives null for any other screen, so the wait ends only on the level-complete
        // screen or on the time limit.
        bool done =
            StepUntil([&] { return dynamic_cast<LevelCompleteScreen*>(CurrentScreen()) != nullptr; }, maxSeconds);
        Release(GameScreenButtonType::Forward);
        // An expectation and not an assert, since a fatal assert cannot be used in a function that
        // returns a value. After a timeout the time returned is simply the time waited.
        EXPECT_TRUE(done) << "the truck reaches the finish";
        return Time::time() - start;
    }
};

}  // namespace

TEST_F(RewardLoopTest, EmptiedBinAndMailboxPayTheirEarningsOnceEach) {
    StartGame();
    int paid = 0;
    // Kept in a variable because the same delegate has to be handed to Remove at the end; it
    // counts into a local of this test.
    auto onPaid = engine::Delegate<const StreetRewards::Payment&>::FromFunctor(
        this, [&](const StreetRewards::Payment&) { ++paid; });
    StreetRewards::Paid.Add(onPaid);

    Bin* bin = FindComponent<Bin>("Bin01");
    ASSERT_NE(bin, nullptr);
    const int64_t money = Money();
    const int score = Score();
    DriveTo(bin->transform());
    Press(GameScreenButtonType::Arm);
    // Stops on the step the trash leaves the bin, while the coin popup is still new; the bank is
    // checked only once the arm is back at rest.
    ASSERT_TRUE(StepUntil([&] { return !bin->trashInside(); }, 8.0f));
    // The HUD counts it and a "+N" of its coins rises over it.
    StreetHud* hud = world.FindObjectOfType<StreetHud>();
    ASSERT_NE(hud, nullptr);
    // Bin01 stands 12 units into the 148 to the finish.
    EXPECT_NEAR(hud->progress(), 12.0f / 148.0f, 0.03f);
    EXPECT_EQ(hud->popupCount(), 1u);
    Text* plus = nullptr;
    Text* bins = nullptr;
    for (Text* t : hud->GetComponentsInChildren<Text>()) {
        // Searching backwards from position 0 asks whether the name starts with PlusTemplate, so a
        // copy with a suffix matches too. If several match, the last is kept.
        if (t->gameObject()->name().rfind("PlusTemplate", 0) == 0) plus = t;
        if (t->gameObject()->name() == "BinsText") bins = t;
    }
    ASSERT_NE(plus, nullptr);
    // Built from the earnings data: a binCoins of 5 would have to read "+5".
    EXPECT_EQ(plus->text(), std::string("+") += std::to_string(Earnings().binCoins));
    const float y0 = plus->transform()->localPosition().y;
    Step(20);
    EXPECT_GT(plus->transform()->localPosition().y, y0) << "it rises";
    ASSERT_TRUE(ArmReaches(ArmState::IDLE, 10.0f));
    Release(GameScreenButtonType::Arm);
    Step(90);
    EXPECT_EQ(hud->popupCount(), 0u) << "and goes";
    ASSERT_NE(bins, nullptr);
    EXPECT_EQ(bins->text(), "BINS 1/12");
    // Checked after the whole lift, so a second payment on the way down would be caught as well.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Money() - money, Earnings().binCoins);
    EXPECT_EQ(Score() - score, Earnings().binScore);

    // The same bin, now empty, grabbed and lifted again pays nothing more.
    Press(GameScreenButtonType::Arm);
    // A fixed number of steps, because the trash is already out and there is no change to wait
    // for.
    Step(240);
    Release(GameScreenButtonType::Arm);
    ASSERT_TRUE(ArmReaches(ArmState::IDLE, 10.0f));
    EXPECT_EQ(paid, 1);
    // Still measured from before the first lift: the sum of both lifts equals one bin's pay.
    EXPECT_EQ(Money() - money, Earnings().binCoins);

    MailBox* box = FindComponent<MailBox>("MailBox1");
    ASSERT_NE(box, nullptr);
    // Fresh baselines for the mailbox alone; the payment counter is not reset and so has to read 2
    // afterwards.
    const int64_t beforeBox = Money();
    const int scoreBox = Score();
    EmptyInto(box->transform());
    EXPECT_TRUE(box->emptied());
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(Money() - beforeBox, Earnings().mailboxCoins);
    EXPECT_EQ(Score() - scoreBox, Earnings().mailboxScore);
    // A rule on the earnings data itself: a mailbox is worth more than a bin in both coins and
    // score.
    EXPECT_GT(Earnings().mailboxCoins, Earnings().binCoins);
    EXPECT_GT(Earnings().mailboxScore, Earnings().binScore);
    StreetRewards::Paid.Remove(onPaid);
}

TEST_F(RewardLoopTest, RestartMidLiftPaysNothingAndTheRefilledBinPaysOnceAfter) {
    StartGame();
    Bin* bin = FindComponent<Bin>("Bin01");
    ASSERT_NE(bin, nullptr);
    // The one baseline for both runs, so the last check proves a single payment across the lift
    // given up and the finished one.
    const int64_t money = Money();
    DriveTo(bin->transform());
    Press(GameScreenButtonType::Arm);
    // At UP the bin is held but not yet tipped, the moment at which grabbing and emptying can be
    // told apart.
    ASSERT_TRUE(ArmReaches(ArmState::UP, 8.0f));
    ASSERT_TRUE(bin->trashInside()) << "caught before the tip";
    // Given up mid-lift: the run restarts, every actor back at its start.
    auto* game = dynamic_cast<GameScreen*>(CurrentScreen());
    ASSERT_NE(game, nullptr);
    game->GiveUp();
    // Long enough for a late payment from the abandoned lift to show before the balance is read.
    Step(120);
    EXPECT_EQ(Money(), money) << "nothing paid for the lift that was given up";
    EXPECT_TRUE(bin->trashInside());

    StartGame();
    // The same bin pointer is used again: a restart puts the actors back and does not create new
    // ones.
    EmptyInto(bin->transform());
    EXPECT_EQ(Money() - money, Earnings().binCoins) << "the new run's emptying pays once";
}

TEST_F(RewardLoopTest, LevelBonusScalesWithTheShareEmptied) {
    StartGame();
    StreetRewards* rewards = StreetRewards::Instance();
    EXPECT_EQ(rewards->current().binsTotal, 12);
    EXPECT_EQ(rewards->current().mailboxesTotal, 4);
    const int64_t money = Money();
    EmptyInto(FindComponent<Bin>("Bin01")->transform());
    // The truck passes everything else with the arm at rest, so exactly one of the 12 + 4 = 16
    // objects is emptied.
    DriveToFinish();
    ASSERT_TRUE(rewards->hasResult());
    const StreetRewards::LevelResult& r = rewards->lastResult();
    const EarningsData& e = Earnings();
    EXPECT_EQ(r.binsEmptied, 1);
    EXPECT_EQ(r.mailboxesEmptied, 0);
    EXPECT_FALSE(r.clean());
    // One sixteenth of the full bonus, rounded to the nearest whole with halves away from zero: a
    // full bonus of 100 gives 6.25 and so 6, one of 200 gives 12.5 and so 13. Dividing by 16.0
    // keeps the fraction that whole-number division would drop.
    EXPECT_EQ(r.bonusScore, static_cast<int>(std::lround(e.levelBonusScore / 16.0)));
    EXPECT_EQ(r.bonusCoins, std::llround(e.levelBonusCoins / 16.0));
    EXPECT_EQ(r.score, e.binScore + r.bonusScore);
    // Only a lower bound, because an earlier run may have left a higher best score.
    EXPECT_GE(r.bestScore, r.score);
    EXPECT_EQ(Money() - money, r.coinsEarned) << "every coin the results claim is in the bank";
    // Also a lower bound: the exact total is pinned by the bank check above, whatever else it
    // includes.
    EXPECT_GE(r.coinsEarned, e.binCoins + r.bonusCoins);
    EXPECT_EQ(r.xpGiven, e.levelXP);

    // The results screen tells it as it was.
    Step(2);
    // Inactive texts are searched too, so that one switched off, "(hidden)", can be told from one
    // that does not exist, "(none)". The first text of that name decides.
    auto texts = [&](const std::string& name) -> std::string {
        for (Text* t : CurrentScreen()->GetComponentsInChildren<Text>(true))
            if (t->gameObject()->name() == name) return t->gameObject()->activeInHierarchy() ? t->text() : "(hidden)";
        return "(none)";
    };
    // What is left over, not what was done: 12 - 1 = 11 bins and 4 - 0 = 4 mailboxes.
    EXPECT_EQ(texts("Subtitle"), "11 bins and 4 mailboxes left full.");
    EXPECT_EQ(texts("Bins"), "BINS 1 OF 12   MAILBOXES 0 OF 4");
    EXPECT_EQ(texts("Coins"), "COINS +" + std::to_string(r.coinsEarned));
    EXPECT_EQ(texts("Score"), "SCORE " + std::to_string(r.score) + "   BEST " + std::to_string(r.bestScore));
    EXPECT_EQ(texts("NewRecord"), r.newRecord ? "NEW RECORD" : "(hidden)");
}

// The verdict depends on the four counts alone, so no world is needed. The rows cover one kind
// left, both left, singular against plural, and a street with nothing on it, which counts as clean
// because nothing is left full.
TEST(LevelResultsTest, TheStreetIsCleanOnlyWhenNothingIsLeftFull) {
    struct Case {
        int bins, binsTotal, boxes, boxesTotal;
        const char* verdict;
    } cases[] = {
        {5, 5, 3, 3, "The street is clean."}, {4, 5, 3, 3, "1 bin left full."},
        {5, 5, 2, 3, "1 mailbox left full."}, {0, 5, 0, 3, "5 bins and 3 mailboxes left full."},
        {0, 0, 0, 0, "The street is clean."},
    };
    for (const Case& c : cases) {
        StreetRewards::LevelResult r;
        r.binsEmptied = c.bins;
        r.binsTotal = c.binsTotal;
        r.mailboxesEmptied = c.boxes;
        r.mailboxesTotal = c.boxesTotal;
        EXPECT_EQ(LevelResults::Verdict(r), c.verdict) << c.bins << "/" << c.binsTotal;
    }
}

TEST_F(RewardLoopTest, BoughtEngineUpgradeReachesTheFinishSooner) {
    StartGame();
    // The run without the upgrade is timed first, over the same route, as the measure for the
    // second.
    const float plain = DriveToFinish();
    auto* done = dynamic_cast<LevelCompleteScreen*>(CurrentScreen());
    ASSERT_NE(done, nullptr);
    done->ResetGame();
    Step(2);
    ASSERT_NE(dynamic_cast<StartScreen*>(CurrentScreen()), nullptr);

    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    const int level = upgrades->GetLevel(ProjectUpgrades::UPGRADE_EXAMPLE0);
    // Enough for two levels even if the second costs more: with a first cost of 100 this adds
    // 1300, and 1200 remain after the first purchase.
    SimpleBank::Instance()->AddMoney(upgrades->GetCost(ProjectUpgrades::UPGRADE_EXAMPLE0) * 3 + 1000);
    // A colour won at that finish shows its popup first; it closes by itself.
    ASSERT_TRUE(StepUntil([] { return !VTCore::UI::PopUpBase::IsTherePopupActive(); }, 5.0f));
    // Two presses of the start screen's engine button, clicked as a player would.
    GameObject* button = nullptr;
    for (Transform* t : CurrentScreen()->GetComponentsInChildren<Transform>())
        if (t->gameObject()->name() == "Upgrade_example_0") button = t->gameObject();
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 2; ++i) {
        Vector3 c[4];
        // Corners 0 and 2 lie opposite each other, so their midpoint is the button's centre. They
        // are read anew for each click in case the layout moved.
        button->GetComponent<RectTransform>()->GetWorldCorners(c);
        Input::QueueMousePosition({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
        Input::QueueMouseButton(0, true);
        // The press gets a step of its own; queued together with the release, it might not be seen
        // as a click.
        Step(1);
        Input::QueueMouseButton(0, false);
        Step(20);
    }
    // Exactly two levels: each click bought one and neither was lost or doubled.
    ASSERT_EQ(upgrades->GetLevel(ProjectUpgrades::UPGRADE_EXAMPLE0), level + 2);
    StartGame();
    EXPECT_FLOAT_EQ(truck->topSpeed(),
                    truck->maxMovementSpeed() * upgrades->GetValue(ProjectUpgrades::UPGRADE_EXAMPLE0));
    const float upgraded = DriveToFinish();
    // At least 15 percent quicker in game time: a plain run of 20 s would have to come in under 17
    // s.
    EXPECT_LT(upgraded, plain * 0.85f) << "plain " << plain << " s, upgraded " << upgraded << " s";
}

TEST_F(RewardLoopTest, ExperienceLevelGainedAtTheFinishUnlocksAndPaintsTheNextColour) {
    auto* xp = VTGameplay::ExperienceManager::Instance();
    auto* cosmetics = VTGameplay::CosmeticManager::Instance();
    const int level = xp->Level();
    const int unlocked = cosmetics->NumberOfUnlocks();
    VTUserInterface::PopUpCosmeticUnlock* popup = nullptr;
    // One finish may not give enough experience, so up to four runs are driven, ending with the
    // first that gains a level.
    for (int run = 0; run < 4 && xp->Level() == level; ++run) {
        StartGame();
        DriveToFinish();
        // Taken right after the finish because the popup closes by itself; later it is only
        // compared with null.
        popup = world.FindObjectOfType<VTUserInterface::PopUpCosmeticUnlock>();
        // Back to the start only when another run may follow; after the winning run the finish
        // screen stays up.
        if (xp->Level() == level) {
            dynamic_cast<LevelCompleteScreen*>(CurrentScreen())->ResetGame();
            Step(2);
        }
    }
    ASSERT_GT(xp->Level(), level) << "a few levels give an experience level";
    EXPECT_NE(popup, nullptr) << "the won colour is shown";
    EXPECT_EQ(cosmetics->NumberOfUnlocks(), unlocked + 1);
    const std::string equipped = cosmetics->GetClientIDOfCurrentCosmetic();
    EXPECT_NE(equipped, "truck_classic");
    TruckPaint* paint = truck->GetComponent<TruckPaint>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->applied(), equipped) << "the truck wears it";
    Color body = paint->bodyColor();
    // The differences in green and red are added, so a colour close to the classic one in both
    // would fail; blue is not looked at.
    EXPECT_GT(std::fabs(body.g - 0.62f) + std::fabs(body.r - 0.18f), 0.1f) << "no longer the classic green";
}

TEST_F(RewardLoopTest, BoughtArmUpgradeReachesOutSooner) {
    // Plays one short run and gives back how many checks passed from the press until the arm was
    // fully out. It gives up the run at the end so that it can be called again.
    auto reachFrames = [&] {
        StartGame();
        Press(GameScreenButtonType::Arm);
        int frames = 0;
        StepUntil(
            [&] {
                // Counts calls of the condition, not time; both measurements count the same way,
                // so they can be compared.
                ++frames;
                return arm->stateMachine().IsState(ArmState::FORWARD) &&
                       arm->armAnimator()->GetAnimNormalizedTime(0) >= 1.0f;
            },
            5.0f);
        Release(GameScreenButtonType::Arm);
        EXPECT_TRUE(ArmReaches(ArmState::IDLE, 5.0f));
        dynamic_cast<GameScreen*>(CurrentScreen())->GiveUp();
        Step(3);
        return frames;
    };
    const int plain = reachFrames();
    auto* upgrades = VTGameplay::UpgradeManager::Instance();
    // Bought without the screen: paying and raising the level are separate calls, and the cost is
    // read again for each level because it may change with it.
    for (int i = 0; i < 3; ++i) {
        SimpleBank::Instance()->AddMoney(upgrades->GetCost(ProjectUpgrades::UPGRADE_EXAMPLE1));
        ASSERT_TRUE(SimpleBank::Instance()->Purchase(upgrades->GetCost(ProjectUpgrades::UPGRADE_EXAMPLE1)));
        upgrades->Upgrade(ProjectUpgrades::UPGRADE_EXAMPLE1);
    }
    const float factor = upgrades->GetValue(ProjectUpgrades::UPGRADE_EXAMPLE1);
    EXPECT_GE(factor, 1.29f);
    const int upgraded = reachFrames();
    // A faster arm needs proportionally fewer frames: 60 plain frames at a factor of 1.3 give
    // 46.2, and two frames either way allow for whole-frame counting.
    EXPECT_NEAR(static_cast<float>(upgraded), plain / factor, 2.0f)
        << plain << " frames before, " << upgraded << " after";
}
