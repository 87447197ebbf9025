#pragma once
// How far a look has filled towards being unlocked, after a level. At its target the player may
// take it (through a rewarded video) or decline it; otherwise the popup closes by itself. Every
// way out reports exactly one result to the caller. The game's own decision never opens it (no
// look is queued for unlocking), so it is opened directly with an offer.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "kit/economy/ProgressRewardManager.h"
#include "kit/ui/ProgressRewardItem.h"
#include "services/PopUpBase.h"

namespace engine {
class Image;
class GameObject;
}  // namespace engine

namespace VTUserInterface {

class PopUpProgressReward : public VTCore::UI::PopUpBase {
public:
    using Result = VTGameplay::ProgressRewardManager::Result;

    static constexpr const char* PATH = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;  // seconds before a still-locked popup closes

    static bool IsShowing() { return s_isShowing; }

    // Configures the item (and the offer with it), hides both buttons. Without a look to offer
    // (a caller's mistake) it logs an error and closes at once with PopupNotShown.
    void Config(int levelForOverride, std::function<void(Result)> callback = nullptr);
    // Offers looks from `source` instead of the cosmetic manager (call before Config).
    void SetOfferSource(std::function<ProgressRewardItem::CosmeticPtr()> source);
    void SetUnlockID(const std::string& unlockClientID) { m_unlockClientID = unlockClientID; }
    // After the fill was shown: the take-or-decline buttons, or a close after CONTINUE_DELAY.
    void ProgressFlowComplete(bool hasUnlocked);

    // Button hooks.
    void OnRewardVideoClicked() {}
    void OnNoThanksPressed();
    // Entry point after a successful rewarded video.
    void OnRewardVideoComplete() { AwardCosmetic(true); }
    void AwardCosmetic(bool rewardAd);
    // Reports `result` once and closes; later calls do nothing.
    void CloseAndTryCallback(Result result);
    // Leaving must report a result: only the buttons or the timer do.
    bool AllowHardBackButtonPress() override { return false; }
    void OnDestroy() override;

    ProgressRewardItem* item() const { return m_progressRewardItem.get(); }
    engine::GameObject* rewardedVideoButton() const { return m_rewardedVideoButton.get(); }
    engine::GameObject* noThanksButton() const { return m_noThanksButton.get(); }
    const std::string& unlockClientID() const { return m_unlockClientID; }

    template <class V>
    void Reflect(V& v) {
        PopUpBase::Reflect(v);
        v.Field("m_progressRewardItem", m_progressRewardItem);
        v.Field("m_rewardedVideoButton", m_rewardedVideoButton);
        v.Field("m_noThanksButton", m_noThanksButton);
        v.Field("m_iconImage", m_iconImage);
        v.Field("m_inProgressHint", m_inProgressHint);
        v.Action("OnRewardVideoClicked", &PopUpProgressReward::OnRewardVideoClicked);
        v.Action("OnNoThanksPressed", &PopUpProgressReward::OnNoThanksPressed);
    }

private:
    engine::Routine UnlockedFlow();
    engine::Routine StillLockedFlow();

    static inline bool s_isShowing = false;  // from configuration until the popup object goes

    engine::Ref<ProgressRewardItem> m_progressRewardItem;   // the look on offer
    engine::Ref<engine::GameObject> m_rewardedVideoButton;  // "take it" (through a video)
    engine::Ref<engine::GameObject> m_noThanksButton;       // decline
    engine::Ref<engine::Image> m_iconImage;                 // small picture of the look; optional
    engine::Ref<engine::GameObject> m_inProgressHint;       // shown until the buttons show; optional
    std::string m_unlockClientID;                           // the look on offer
    std::function<void(Result)> m_levelCompleteCallback;    // gets the one result
    bool m_reported = false;                                // the result was reported
    bool m_configured = false;                              // counted in s_isShowing
};

}  // namespace VTUserInterface
