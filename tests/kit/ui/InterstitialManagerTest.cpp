/*
 * Plays an ad break from request to callback, checking that one flow ends exactly once however it
 * ends: by the popup's button, the back key or an outside finish call. A request starts a
 * half-second wait, after which the manager opens a clearing popup whose close runs the caller's
 * callback. The manager holds one pending callback at a time, and the popup class tracks its
 * newest instance as Current. Time moves only when a test steps frames, mostly of 0.02 s, so the
 * frame counts decide which side of the wait a check falls on.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/Screen.h"
#include "kit/ui/InterstitialManager.h"
#include "kit/ui/PopupClearInterstitial.h"
#include "services/CoreEvents.h"

using VTCore::UI::PopUpBase;
using VTUserInterface::InterstitialManager;
using VTUserInterface::PopupClearInterstitial;

namespace {

class InterstitialManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }
    // Counts the live popups in the world instead of asking the manager, so one it no longer
    // tracks would still show up.
    int ClearingPopups() { return static_cast<int>(s.world.FindObjectsOfType<PopupClearInterstitial>().size()); }
    uitest::ServicesWorld s;
};

}  // namespace

TEST_F(InterstitialManagerTest, TheClearingPopupOpensAfterHalfASecondAndItsCloseEndsTheFlowOnce) {
    InterstitialManager* manager = InterstitialManager::Instance();
    int first = 0, second = 0;
    manager->TryShowAd("level_end", [&] { ++first; });
    s.Frames(10, 0.02f);
    manager->TryShowAd("level_end", [&] { ++second; });
    EXPECT_EQ(ClearingPopups(), 0) << "0.2 s in";
    // 10 + 20 frames of 0.02 s make 0.6 s since the first request, just past the half-second wait.
    s.Frames(20, 0.02f);
    EXPECT_EQ(ClearingPopups(), 1);
    ASSERT_NE(manager->initPopup(), nullptr);
    EXPECT_EQ(PopupClearInterstitial::Current(), manager->initPopup());
    // Another 1.2 s is more than a full wait, so a queued second request would have opened its
    // popup by now.
    s.Frames(60, 0.02f);
    EXPECT_EQ(ClearingPopups(), 1) << "a second request while one is pending opens nothing";
    EXPECT_EQ(first + second, 0) << "the break lasts until the popup closes";

    uitest::Tap(s.world, uitest::Child(manager->initPopup(), "Panel/ContinueButton"));
    s.Frames(30, 0.02f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "ignored";
    EXPECT_EQ(ClearingPopups(), 0);
    EXPECT_EQ(PopupClearInterstitial::Current(), nullptr);
    EXPECT_FALSE(manager->HasPendingCallback());

    // The ignored callback was dropped, not kept for later: this request has to start its own wait
    // before a popup appears.
    manager->TryShowAd("again", [&] { ++second; });
    s.Frames(30, 0.02f);
    EXPECT_EQ(ClearingPopups(), 1) << "a new flow after the first ended";
}

TEST_F(InterstitialManagerTest, FinishingBeforeTheWaitEndsShowsNothingAndCallsBack) {
    InterstitialManager* manager = InterstitialManager::Instance();
    int done = 0;
    manager->TryShowAd("x", [&] { ++done; });
    // 0.1 s in, so the wait is still running and no popup exists to close.
    s.Frames(5, 0.02f);
    manager->ShowInterstitialAdFinished();
    EXPECT_EQ(done, 1);
    // One more second passes the moment the popup would have opened, which shows that finishing
    // also cancelled the wait.
    s.Frames(50, 0.02f);
    EXPECT_EQ(ClearingPopups(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(InterstitialManagerTest, FinishingWhileThePopupShowsClosesItAndCallsBackOnce) {
    InterstitialManager* manager = InterstitialManager::Instance();
    int done = 0;
    manager->TryShowAd("x", [&] { ++done; });
    s.Frames(30, 0.02f);
    ASSERT_EQ(ClearingPopups(), 1);
    // The finish call and the closing popup both lead to the callback, so the count of 1 guards
    // against running it twice.
    manager->ShowInterstitialAdFinished();
    s.Frames(30, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ClearingPopups(), 0);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(InterstitialManagerTest, TheNewestClearingPopupClosesTheOlderOne) {
    int closedOld = 0;
    auto* old = PopUpBase::ShowPopup<PopupClearInterstitial>(PopupClearInterstitial::PATH, [&] { ++closedOld; });
    s.Frames(20, 0.02f);
    auto* fresh = PopUpBase::ShowPopup<PopupClearInterstitial>(PopupClearInterstitial::PATH, nullptr);
    EXPECT_EQ(PopupClearInterstitial::Current(), fresh);
    // The reference turns false once its object is destroyed, so it can be tested after the old
    // popup is gone, where the raw pointer could not.
    engine::Ref<PopupClearInterstitial> oldRef(old);
    s.Frames(30, 0.02f);
    EXPECT_EQ(closedOld, 1);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(ClearingPopups(), 1);
    PopupClearInterstitial::ClosePopUp();
    s.Frames(30, 0.02f);
    EXPECT_EQ(ClearingPopups(), 0);
    PopupClearInterstitial::ClosePopUp();  // none alive: nothing happens
}

TEST_F(InterstitialManagerTest, TheBackKeyEndsTheBreakOnceToo) {
    InterstitialManager* manager = InterstitialManager::Instance();
    int done = 0;
    manager->TryShowAd("x", [&] { ++done; });
    s.Frames(30, 0.02f);
    ASSERT_EQ(ClearingPopups(), 1);
    // Back is raised as an event and reaches the open popup without going through the manager, yet
    // the pending callback must still be used up.
    VTCore::CoreEvents::SystemBackPressed.Raise();
    s.Frames(40, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ClearingPopups(), 0);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(PopupClearInterstitial::Current(), nullptr);
    EXPECT_FALSE(manager->HasPendingCallback());
}
