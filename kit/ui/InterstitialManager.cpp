#include "kit/ui/InterstitialManager.h"

#include "engine/core/Reflect.h"
#include "kit/ui/PopupClearInterstitial.h"

namespace VTUserInterface {

void InterstitialManager::TryShowAd(const std::string& /*location*/, std::function<void()> callBack) {
    if (m_closed) return;
    // An empty callback would leave nothing pending and let a second request through.
    m_closed = callBack ? std::move(callBack) : [] {};
    StartWait();
}

void InterstitialManager::OnInterstitialShown() { StartWait(); }

void InterstitialManager::StartWait() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = StartRoutine(WaitThenShowPopup());
}

engine::Routine InterstitialManager::WaitThenShowPopup() {
    co_await engine::WaitForSeconds(AD_POP_UP_WAIT_TIME);
    m_routine = {};
    engine::Ref<InterstitialManager> self(this);
    m_initPopup = VTCore::UI::PopUpBase::ShowPopup<PopupClearInterstitial>(PopupClearInterstitial::PATH, [self] {
        if (InterstitialManager* manager = self.get()) manager->ShowInterstitialAdFinished();
    });
}

void InterstitialManager::ShowInterstitialAdFinished() {
    if (m_routine) {
        StopRoutine(m_routine);
        m_routine = {};
    }
    // Taken first: closing the popup comes back here through its closed callback.
    std::function<void()> callback = std::move(m_closed);
    m_closed = nullptr;
    PopupClearInterstitial::ClosePopUp();
    if (callback) callback();
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::InterstitialManager)
