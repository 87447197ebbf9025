/*
 * Keeps a button in step with the cosmetic manager. Start and both unlock events read the equipped
 * look again, redraw, and then decide whether the object is active; a press equips the next look
 * and redraws. Without a manager, nothing is drawn and the button hides.
 */
#include "kit/ui/CosmeticButton.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/economy/CosmeticManager.h"

using VTGameplay::CosmeticManager;
using VTGameplay::UnlockManager;

namespace VTUserInterface {

// The subscriptions stay until OnDestroy rather than ending on deactivation, because a button
// hidden by CheckIsActive relies on an unlock event to show itself again.
void CosmeticButton::Awake() {
    UnlockManager::CosmeticUnlocked.Add(this, &CosmeticButton::UnlockManager_Changed);
    UnlockManager::CosmeticEquipped.Add(this, &CosmeticButton::UnlockManager_Changed);
    m_subscribed = true;
}

void CosmeticButton::OnDestroy() {
    if (m_subscribed) {
        UnlockManager::CosmeticUnlocked.Remove(this, &CosmeticButton::UnlockManager_Changed);
        UnlockManager::CosmeticEquipped.Remove(this, &CosmeticButton::UnlockManager_Changed);
    }
    BaseBehaviour::OnDestroy();
}

void CosmeticButton::Start() {
    if (CosmeticManager* manager = CosmeticManager::Instance()) m_activeCosmeticData = manager->GetEquippedCosmetic();
    UpdateVisuals();
    CheckIsActive();
}

// The id is ignored: the state is read afresh from the manager, so one handler serves both events.
void CosmeticButton::UnlockManager_Changed(const std::string&) {
    if (CosmeticManager* manager = CosmeticManager::Instance()) m_activeCosmeticData = manager->GetEquippedCosmetic();
    UpdateVisuals();
    CheckIsActive();
}

void CosmeticButton::UpdateVisuals() {
    CosmeticManager* manager = CosmeticManager::Instance();
    if (!manager) return;
    CosmeticManager::CosmeticPtr shown =
        m_displayNextItem ? manager->GetCosmeticFromClientID(manager->GetNextCosmeticID()) : m_activeCosmeticData;
    // With no look to show, the icon keeps its previous sprite.
    if (shown) {
        if (engine::Image* icon = m_cosmeticIcon.get())
            icon->SetSprite(shown->buttonImage.empty() ? shown->displayImage : shown->buttonImage);
    }
    // The total is one more than NumberOfCosmetics: 3 unlocks with 4 cosmetics read "3/5".
    if (engine::Text* t = m_unlockNumDisplay.get())
        t->SetText(engine::Format("{0}/{1}", manager->NumberOfUnlocks(), manager->NumberOfCosmetics() + 1));
}

void CosmeticButton::CheckIsActive() {
    CosmeticManager* manager = CosmeticManager::Instance();
    gameObject()->SetActive(manager && manager->NumberOfUnlocks() > MIN_NUM_UNLOCKS);
}

void CosmeticButton::OnCosmticButtonPressed() {
    CosmeticManager* manager = CosmeticManager::Instance();
    if (!manager) return;
    CosmeticManager::CosmeticPtr next = manager->GetNextCosmetic();
    if (!next) return;
    m_activeCosmeticData = next;
    // Equipping comes before the redraw, since UpdateVisuals may ask the manager which look
    // follows the equipped one.
    manager->EquipCosmetic(next->clientID);
    UpdateVisuals();
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::CosmeticButton)
