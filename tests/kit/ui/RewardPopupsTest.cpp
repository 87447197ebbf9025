// The cosmetic unlock popup, the progress reward popup (opened directly: the game's own decision
// never opens it), prize chest keys and the reward button holder.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ProgressRewardManager.h"
#include "kit/ui/PopUpCosmeticUnlock.h"
#include "kit/ui/PopUpProgressReward.h"
#include "kit/ui/PrizeBoxKeyCell.h"
#include "kit/ui/VideoEarningsButtons.h"
#include "services/CoreEvents.h"
#include "services/UIAnimator.h"

using VTCore::UI::PopUpBase;
using VTGameplay::CosmeticManager;
using VTGameplay::ProgressRewardManager;
using VTUserInterface::PopUpCosmeticUnlock;
using VTUserInterface::PopUpProgressReward;
using Result = ProgressRewardManager::Result;

namespace {

class RewardPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        // The managers are fetched here because the services world, a member, is already
        // constructed when SetUp runs.
        cosmetics = CosmeticManager::Instance();
        rewards = ProgressRewardManager::Instance();
        s.Frames(1);
    }
    // The progress popup offering the catalogue's looks in order, skipping owned and skipped ones.
    PopUpProgressReward* OpenProgress(std::vector<Result>& results) {
        auto* p = PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PATH, nullptr);
        EXPECT_NE(p, nullptr);
        CosmeticManager* m = cosmetics;
        // The source must be set before Config, which picks the offer. It captures a copy of the
        // manager pointer because the popup keeps the function after this helper returns. It
        // returns null when every look is owned or skipped.
        p->SetOfferSource([m]() -> CosmeticManager::CosmeticPtr {
            for (const auto& c : m->GetAllCosmetics())
                if (!m->HasUnlockedCosmetic(c->clientID) && !m->HasSkippedCosmetic(c->clientID)) return c;
            return nullptr;
        });
        // The popup keeps a reference to the caller's vector, so the vector has to live until the
        // popup has reported.
        p->Config(2, [&results](Result r) { results.push_back(r); });
        s.Frames(30);
        return p;
    }

    uitest::ServicesWorld s;
    CosmeticManager* cosmetics = nullptr;
    ProgressRewardManager* rewards = nullptr;
};

}  // namespace

TEST_F(RewardPopupsTest, CosmeticUnlockGrantsOnItsButtonWithoutTheCallback) {
    int called = 0;
    auto* p = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PATH, nullptr);
    ASSERT_NE(p, nullptr);
    p->Config(cosmetics->GetCosmeticFromClientID("truck_lime"), [&] { ++called; });
    s.Frames(30);
    EXPECT_EQ(uitest::TextAt(p, "Panel/Name"), cosmetics->GetCosmeticFromClientID("truck_lime")->localKey);
    EXPECT_EQ(uitest::Child(p, "Panel/Picture")->GetComponent<engine::Image>()->spritePath(),
              "Sprites/Cosmetics/truck_lime");

    // Back is raised after the intro, when the popup is ready for input, so its survival is a
    // refusal and not bad timing.
    VTCore::CoreEvents::SystemBackPressed.Raise();
    s.Frames(30);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1) << "the back key cannot dismiss it";

    // Collecting both unlocks the look and equips it, as the current cosmetic shows. The callback
    // belongs to the timed close and stays unused here.
    uitest::Tap(s.world, uitest::Child(p, "Panel/CollectButton"));
    s.Frames(30);
    EXPECT_TRUE(cosmetics->HasUnlockedCosmetic("truck_lime"));
    EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic(), "truck_lime");
    EXPECT_EQ(called, 0) << "the button path does not call back";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(RewardPopupsTest, CosmeticUnlockClosesByItselfAfterTwoSecondsAndCallsBack) {
    struct Case {
        const char* id;
        bool award;
    } cases[] = {{"truck_gold", true}, {"truck_ocean", false}};
    // Both cases call back; they differ only in whether the look is granted. The callback
    // therefore says that the popup is finished, not that the player owns the look.
    for (const auto& c : cases) {
        int called = 0;
        auto* p = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PATH, nullptr);
        p->Config(
            cosmetics->GetCosmeticFromClientID(c.id), [&] { ++called; }, true, c.award);
        // 110 frames are about 1.83 s and the next 20 bring it to about 2.17 s, so the two checks
        // sit on either side of the two-second mark.
        s.Frames(110, 1.0f / 60.0f);
        EXPECT_EQ(called, 0) << "before 2 s";
        s.Frames(20, 1.0f / 60.0f);
        EXPECT_EQ(called, 1);
        s.Frames(30);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
        EXPECT_EQ(cosmetics->HasUnlockedCosmetic(c.id), c.award) << c.id;
    }
}

TEST_F(RewardPopupsTest, TheGamesOwnDecisionNeverShowsTheProgressPopup) {
    std::vector<Result> results;
    rewards->TryDoUnlockFlow(1, [&](Result r) { results.push_back(r); });
    s.Frames(5);
    // The caller gets a result even though nothing opened, so a flow waiting on it can go on.
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(RewardPopupsTest, DecliningSkipsTheLookAndResetsItsProgress) {
    rewards->SetNewProgressForClientID("truck_fire", 100.0f);  // at the target from the last level
    std::vector<Result> results;
    // Zero puts the second look below its target, so configuration stops at it instead of skipping
    // it as well.
    rewards->SetNewProgressForClientID("truck_ocean", 0.0f);
    auto* p = OpenProgress(results);
    // An offer at its target found at configuration was never taken: the next look is offered.
    EXPECT_TRUE(cosmetics->HasSkippedCosmetic("truck_fire"));
    EXPECT_EQ(rewards->GetRewardProgressFromClientID("truck_fire"), 0.0f);
    EXPECT_EQ(p->unlockClientID(), "truck_ocean");
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    // The choice buttons stay hidden until the progress flow completes with the target reached.
    EXPECT_FALSE(p->rewardedVideoButton()->activeSelf());
    EXPECT_FALSE(p->noThanksButton()->activeSelf());

    // The manager's stored progress and the bar on the item are separate, so the test moves both
    // to the target.
    rewards->SetNewProgressForClientID("truck_ocean", 100.0f);
    p->item()->UpdateDisplay(100.0f);
    std::vector<std::string> atTarget;
    // The delegate is kept in a variable because removal needs the same one that was added. It
    // writes to a local vector by reference and so must be removed before the test ends.
    auto listener =
        engine::Delegate<const std::string&>::FromFunctor(this, [&](const std::string& id) { atTarget.push_back(id); });
    ProgressRewardManager::AddItemAtTargetPercent(listener);
    // Passing true means the target was reached: the popup announces the look to listeners and
    // then offers the two buttons.
    p->ProgressFlowComplete(true);
    s.Frames(2);
    ProgressRewardManager::RemoveItemAtTargetPercent(listener);
    EXPECT_EQ(atTarget, std::vector<std::string>{"truck_ocean"});
    ASSERT_TRUE(p->noThanksButton()->activeSelf());
    EXPECT_TRUE(p->rewardedVideoButton()->activeSelf());

    uitest::Tap(s.world, p->noThanksButton());
    s.Frames(30);
    // Declining gives one result, marks the look as skipped so that the source no longer offers
    // it, and clears its progress.
    EXPECT_EQ(results, std::vector<Result>{Result::RewardRejected});
    EXPECT_TRUE(cosmetics->HasSkippedCosmetic("truck_ocean"));
    EXPECT_EQ(rewards->GetRewardProgressFromClientID("truck_ocean"), 0.0f);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

TEST_F(RewardPopupsTest, TakingTheLookAfterTheVideoUnlocksAndEquipsIt) {
    std::vector<Result> results;
    auto* p = OpenProgress(results);
    // No progress was set in this test, so the first look in the catalogue is still on offer.
    ASSERT_EQ(p->unlockClientID(), "truck_fire");
    p->ProgressFlowComplete(true);
    s.Frames(2);
    // The click alone grants nothing and reports nothing; the reward hangs on the completion call
    // after it.
    p->OnRewardVideoClicked();  // the video itself is not part of this game
    EXPECT_TRUE(results.empty());
    p->OnRewardVideoComplete();
    // The popup is still alive during its outro, so a late press can reach it. The result already
    // given must stand, and the look must not end up skipped as well as owned.
    p->OnNoThanksPressed();  // too late: one result only
    s.Frames(30);
    EXPECT_EQ(results, std::vector<Result>{Result::AdRewardShown});
    EXPECT_TRUE(cosmetics->HasUnlockedCosmetic("truck_fire"));
    EXPECT_EQ(cosmetics->GetClientIDOfCurrentCosmetic(), "truck_fire");
    EXPECT_FALSE(cosmetics->HasSkippedCosmetic("truck_fire"));
}

TEST_F(RewardPopupsTest, StillLockedClosesByItselfTwoSecondsLater) {
    // Half percents show the rounding: 62.5 goes down to the even 62, while 63.5 goes up to the
    // even 64.
    rewards->SetNewProgressForClientID("truck_fire", 62.5f);
    std::vector<Result> results;
    auto* p = OpenProgress(results);
    EXPECT_EQ(uitest::TextAt(p, "Panel/ProgressRewardItem/Percent"), "62%") << "halves go to even";
    p->item()->UpdateDisplay(63.5f);
    EXPECT_EQ(uitest::TextAt(p, "Panel/ProgressRewardItem/Percent"), "64%");
    // The fill and the cover over the picture are complementary: at 63.5 percent the bar is 0.635
    // full and the cover still hides 0.365. Both use the unrounded value, unlike the label.
    EXPECT_FLOAT_EQ(uitest::Child(p, "Panel/ProgressRewardItem/Bar/Fill")->GetComponent<engine::Image>()->fillAmount(),
                    0.635f);
    EXPECT_FLOAT_EQ(
        uitest::Child(p, "Panel/ProgressRewardItem/Picture/Cover")->GetComponent<engine::Image>()->fillAmount(),
        1.0f - 0.635f);

    VTCore::CoreEvents::SystemBackPressed.Raise();
    s.Frames(2);
    EXPECT_TRUE(PopUpProgressReward::IsShowing()) << "leaving must report a result";
    // Passing false means the target was not reached, so no buttons appear and a timer closes the
    // popup.
    p->ProgressFlowComplete(false);
    // 115 frames are about 1.92 s, and the 10 after them pass the two seconds at about 2.08 s.
    s.Frames(115);
    EXPECT_TRUE(results.empty());
    s.Frames(10);
    EXPECT_EQ(results, std::vector<Result>{Result::RewardInProgress});
    s.Frames(30);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(RewardPopupsTest, WithoutALookToOfferItReportsAndCloses) {
    std::vector<Result> results;
    engine::LogCapture log;
    auto* p = PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PATH, nullptr);
    // No offer source is set here, so the popup falls back on the manager. Finding no look, it
    // logs one error, reports PopupNotShown and closes, and the caller is not left waiting.
    p->Config(1, [&](Result r) { results.push_back(r); });  // the manager names no next unlock
    s.Frames(30);
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

TEST_F(RewardPopupsTest, PrizeKeysPlayTheirStatesAndTheAwardEndsWithTheCallback) {
    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas", 0);
    auto* cell =
        uitest::SpawnWidget("PrizeBoxKeyCell", canvas->transform())->GetComponent<VTUserInterface::PrizeBoxKeyCell>();
    // The cell gets frames to start before its first animation request, and each request below
    // gets two more before its state is read.
    s.Frames(2);
    cell->PlayLockedAnim();
    s.Frames(2);
    EXPECT_EQ(cell->animator()->GetCurrentAnim(), "PrizeChest-KeyLocked");
    cell->PlayUnlockedAnim();
    s.Frames(2);
    EXPECT_EQ(cell->animator()->GetCurrentAnim(), "PrizeChest-KeyUnlocked");

    int awarded = 0;
    // The callback fires when the award animation ends, not when it starts.
    cell->PlayRewardedAnim([&] { ++awarded; });
    s.Frames(12);  // 0.2 s of 0.4
    EXPECT_EQ(awarded, 0);
    EXPECT_EQ(cell->animator()->GetCurrentAnim(), "PrizeChest-KeyAwarded");
    // 32 frames in all are about 0.53 s, past the end of the 0.4 s animation.
    s.Frames(20);
    EXPECT_EQ(awarded, 1);

    // Using a key deactivates the whole object and showing it activates it again, so one cell can
    // be reused.
    cell->UseKey();
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    cell->ShowKey();
    EXPECT_TRUE(cell->gameObject()->activeSelf());
}

TEST_F(RewardPopupsTest, RewardButtonConfigsDriveTheirParts) {
    auto* holder = uitest::SpawnWidget("VideoEarningsButtons", engine::UI::CreateCanvas("Canvas", 0)->transform())
                       ->GetComponent<VTUserInterface::VideoEarningsButtons>();
    s.Frames(1);
    // Taken by reference, so the calls below act on the holder's own button config and not on a
    // copy.
    auto& triple = holder->tripleButton();
    triple.SetButtonText("x3 = 300");
    EXPECT_EQ(uitest::TextAt(holder, "TripleButton/Label"), "x3 = 300");
    triple.SetButtonInteractable(false);
    EXPECT_FALSE(uitest::Child(holder, "TripleButton")->GetComponent<engine::Button>()->interactable());
    // Hiding goes through the config to the button's object, while disabling above leaves the
    // button visible but not clickable.
    holder->collectButton().SetActive(false);
    EXPECT_FALSE(uitest::Child(holder, "CollectButton")->activeSelf());
    holder->doubleButton().PlayAnimation("Anything");  // no animator: nothing happens
}
