/*
 * Holds the core UI pointer and consults it when a play check happens offline.
 */
#include "services/NetworkSettingsManager.h"

#include "services/CoreUI.h"

namespace VTCore {

void NetworkSettingsManager::Initialise(CoreUI* coreUI) { m_delegate = coreUI; }

bool NetworkSettingsManager::CheckCanPlay(std::function<void()>) {
    // The pointer is null until Initialise, hence the test before use.
    if (IsInAirplaneMode() && m_delegate && m_delegate->GetDelegate())
        (void)m_delegate->GetDelegate()->GetForceConnectionPopUpTemplate();
    return true;
}

}  // namespace VTCore
