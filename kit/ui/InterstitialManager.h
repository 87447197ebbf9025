#pragma once
// The interstitial hand-off: shortly after a request, the clearing popup opens; when it closes
// (or the break is reported over) the caller's callback runs once. One request at a time.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/MonoSingleton.h"

namespace VTUserInterface {

class PopupClearInterstitial;

class InterstitialManager : public VTCore::Utils::MonoSingleton<InterstitialManager> {
public:
    static constexpr float AD_POP_UP_WAIT_TIME = 0.5f;  // seconds of game time before the popup

    void Init() override {}

    // Ignored while a callback is pending. `location` names the place in the game; unused.
    void TryShowAd(const std::string& location, std::function<void()> callBack);
    // Waits and opens the clearing popup again, keeping the pending callback.
    void OnInterstitialShown();
    // Ends the flow: the clearing popup closes and the pending callback runs.
    void ShowInterstitialAdFinished();

    bool HasPendingCallback() const { return static_cast<bool>(m_closed); }
    PopupClearInterstitial* initPopup() const { return m_initPopup.get(); }

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<InterstitialManager>::Reflect(v);
    }

private:
    void StartWait();
    engine::Routine WaitThenShowPopup();

    engine::RoutineHandle m_routine;                  // the pending wait, if any
    std::function<void()> m_closed;                   // the caller's callback; at most one pending
    engine::Ref<PopupClearInterstitial> m_initPopup;  // the clearing popup shown
};

}  // namespace VTUserInterface
