/*
 * Shows a cosmetic, then closes through one of two paths that compete: the close button or the
 * optional timer. Both set m_closing before they award, so the first to arrive grants the look and
 * the other does nothing.
 */
#include "kit/ui/PopUpCosmeticUnlock.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/economy/CosmeticManager.h"

namespace VTUserInterface {

// With null unlockData the picture and name stay as they were, and closing grants nothing.
void PopUpCosmeticUnlock::Config(std::shared_ptr<const VTGameplay::CosmeticData> unlockData,
                                 std::function<void()> closeCallback, bool autoClose, bool awardOnClose) {
    m_unlockData = std::move(unlockData);
    m_closeCallback = std::move(closeCallback);
    m_autoAwardUnlock = awardOnClose;
    if (m_unlockData) {
        if (engine::Image* image = m_displayImage.get()) image->SetSprite(m_unlockData->displayImage);
        // Shown as authored: the game has no translation tables.
        if (engine::Text* text = m_displayName.get()) text->SetText(m_unlockData->localKey);
    }
    if (autoClose) StartRoutine(AutoClose());
}

engine::Routine PopUpCosmeticUnlock::AutoClose() {
    co_await engine::WaitForSeconds(CLOSED_DELAY);
    // The button may have closed the popup during the wait.
    if (m_closing) co_return;
    m_closing = true;
    TryAwardPrize();
    // Called through a copy, so the callback can replace m_closeCallback without destroying the
    // function that is running.
    auto callback = m_closeCallback;
    if (callback) callback();
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    // A second press during the outro would grant and close again.
    if (m_closing) return;
    m_closing = true;
    TryAwardPrize();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize() {
    if (!m_autoAwardUnlock || !m_unlockData) return;
    if (VTGameplay::CosmeticManager* manager = VTGameplay::CosmeticManager::Instance())
        manager->UnlockItemWithClientID(m_unlockData->clientID, true);
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::PopUpCosmeticUnlock)
