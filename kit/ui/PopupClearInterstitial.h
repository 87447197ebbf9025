#pragma once
// The clearing popup shown just before an interstitial break; one at a time, the newest wins.
#include "engine/core/Ref.h"
#include "services/PopUpBase.h"

namespace VTUserInterface {

class PopupClearInterstitial : public VTCore::UI::PopUpBase {
public:
    static constexpr const char* PATH = "Prefabs/PopUps/PopupClearInterstitial";

    // Closes the one alive, if any, as its close button would.
    static void ClosePopUp();
    // The one alive, or null.
    static PopupClearInterstitial* Current() { return s_thisPopup.get(); }

    void Awake() override;
    void OnDestroy() override;
    // Button hook.
    void OnClosePressed();

    template <class V>
    void Reflect(V& v) {
        PopUpBase::Reflect(v);
        v.Action("OnClosePressed", &PopupClearInterstitial::OnClosePressed);
    }

private:
    static inline engine::Ref<PopupClearInterstitial> s_thisPopup;  // the one alive; null when none
};

}  // namespace VTUserInterface
