/*
 * Runs the popup from offer to result. Config lets the item choose a look and copies its ID and
 * picture; ProgressFlowComplete then either shows the buttons or starts a delayed close. Every
 * ending goes through CloseAndTryCallback, where m_reported lets a single result out. The entry
 * points that follow Config check the same flag, so late presses and timers change nothing.
 */
#include "kit/ui/PopUpProgressReward.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "kit/economy/CosmeticManager.h"
#include "services/Vostel.h"

using VTGameplay::CosmeticManager;
using VTGameplay::ProgressRewardManager;

namespace VTUserInterface {

// The item holds the source; without an item it is dropped.
void PopUpProgressReward::SetOfferSource(std::function<ProgressRewardItem::CosmeticPtr()> source) {
    if (ProgressRewardItem* item = m_progressRewardItem.get()) item->SetOfferSource(std::move(source));
}

void PopUpProgressReward::Config(int levelForOverride, std::function<void(Result)> callback) {
    m_levelCompleteCallback = std::move(callback);
    ProgressRewardItem* item = m_progressRewardItem.get();
    if (item) item->Config(levelForOverride, this);
    // Set before the offer is checked, so IsShowing() is already true when the callback receives
    // PopupNotShown.
    s_isShowing = true;
    m_configured = true;
    if (m_rewardedVideoButton) m_rewardedVideoButton->SetActive(false);
    if (m_noThanksButton) m_noThanksButton->SetActive(false);

    // Read after item->Config, which picks the look and may pass over offers already at their
    // target.
    ProgressRewardItem::CosmeticPtr offer = item ? item->cosmetic() : nullptr;
    if (!offer) {
        engine::Debug::LogError("PopUpProgressReward: no look to offer; closing");
        CloseAndTryCallback(Result::PopupNotShown);
        return;
    }
    // Replaces any ID given earlier through SetUnlockID.
    m_unlockClientID = offer->clientID;
    if (engine::Image* icon = m_iconImage.get()) icon->SetSprite(offer->displayImage);
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    if (m_reported) return;
    StartRoutine(hasUnlocked ? UnlockedFlow() : StillLockedFlow());
}

// Reports nothing itself: the popup stays open until a button or AwardCosmetic ends it.
engine::Routine PopUpProgressReward::UnlockedFlow() {
    if (m_inProgressHint) m_inProgressHint->SetActive(false);
    if (m_rewardedVideoButton) m_rewardedVideoButton->SetActive(true);
    VTCore::Vostel::IncreaseRewardAdOfferedCount();
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance())
        rewards->SendItemAtTargetPercent(m_unlockClientID);
    if (m_noThanksButton) m_noThanksButton->SetActive(true);
    // There is nothing to wait for here, but a co_await is what makes this function a coroutine.
    co_await engine::NextFrame();
}

engine::Routine PopUpProgressReward::StillLockedFlow() {
    co_await engine::WaitForSeconds(CONTINUE_DELAY);
    // If a result was reported during the wait, this call has no effect.
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::AwardCosmetic(bool /*rewardAd*/) {
    if (m_reported) return;
    // An empty ID skips the unlock, yet the result is still reported.
    if (!m_unlockClientID.empty())
        if (CosmeticManager* manager = CosmeticManager::Instance())
            manager->UnlockItemWithClientID(m_unlockClientID, true);
    CloseAndTryCallback(Result::AdRewardShown);
}

void PopUpProgressReward::OnNoThanksPressed() {
    if (m_reported) return;
    if (CosmeticManager* manager = CosmeticManager::Instance()) manager->SkipItemWithClientID(m_unlockClientID);
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance())
        rewards->UserSkippedReward(m_unlockClientID);
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::CloseAndTryCallback(Result result) {
    if (m_reported) return;
    // Set before the callback runs, so a callback that calls back into this method returns at once
    // instead of reporting twice.
    m_reported = true;
    auto callback = m_levelCompleteCallback;
    if (callback) callback(result);
    Close();
}

void PopUpProgressReward::OnDestroy() {
    // A popup that was never configured must not clear the flag for one that was.
    if (m_configured) s_isShowing = false;
    PopUpBase::OnDestroy();
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::PopUpProgressReward)
