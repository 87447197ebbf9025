#include "kit/ui/ProgressRewardItem.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ProgressRewardManager.h"
#include "kit/ui/PopUpProgressReward.h"
#include "services/UIAnimator.h"

using VTGameplay::CosmeticManager;
using VTGameplay::ProgressRewardManager;

namespace VTUserInterface {

VTCore::UI::UIAnimator* ProgressRewardItem::animator() const { return m_uiAnimator.get(); }

void ProgressRewardItem::GetUnlockData() {
    if (m_offerSource) {
        m_cosmeticData = m_offerSource();
    } else {
        CosmeticManager* manager = CosmeticManager::Instance();
        m_cosmeticData = manager ? manager->GetNextUnlock() : nullptr;
    }
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    m_currentProgress =
        m_cosmeticData && rewards ? rewards->GetRewardProgressFromClientID(m_cosmeticData->clientID) : 0.0f;
}

void ProgressRewardItem::Config(int levelForOverride, PopUpProgressReward* progressRewardPopup) {
    m_progressRewardPopup = progressRewardPopup;
    m_levelForOverride = levelForOverride;
    GetUnlockData();
    // An offer at its target that was never taken is passed over; bounded so that a source that
    // keeps naming the same look cannot loop.
    CosmeticManager* manager = CosmeticManager::Instance();
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    const size_t bound = manager ? manager->GetAllCosmetics().size() + 1 : 1;
    for (size_t i = 0; i < bound && m_cosmeticData && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT; ++i) {
        if (manager) manager->SkipItemWithClientID(m_cosmeticData->clientID);
        if (rewards) rewards->UserSkippedReward(m_cosmeticData->clientID);
        GetUnlockData();
    }
    if (m_cosmeticData) {
        if (engine::Image* image = m_displayImage.get()) image->SetSprite(m_cosmeticData->displayImage);
        // The cover is the same picture in shadow, so the look shows its shape before it is won.
        if (engine::Image* cover = m_fillImageDisplay.get(); cover && cover != m_displayImage.get())
            cover->SetSprite(m_cosmeticData->displayImage);
    }
    UpdateDisplay(m_currentProgress);
}

void ProgressRewardItem::UpdateDisplay(float newPercentage) {
    // Ties go to the even whole number (62.5 shows 62, 63.5 shows 64).
    const int whole = static_cast<int>(std::nearbyint(static_cast<double>(newPercentage)));
    if (engine::Text* t = m_progressDisplayText.get()) t->SetText(engine::Format(m_percentageFormat, whole));
    if (engine::Image* bar = m_fillImageBar.get()) bar->SetFillAmount(newPercentage / 100.0f);
    if (engine::Image* cover = m_fillImageDisplay.get()) cover->SetFillAmount(1.0f - newPercentage / 100.0f);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::ProgressRewardItem)
