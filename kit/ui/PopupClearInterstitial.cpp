/*
 * Keeps at most one clearing popup registered in a static reference, which each new popup takes
 * over in Awake.
 */
#include "kit/ui/PopupClearInterstitial.h"

#include "engine/core/Reflect.h"

namespace VTUserInterface {

void PopupClearInterstitial::ClosePopUp() {
    PopupClearInterstitial* alive = s_thisPopup.get();
    if (alive && !alive->IsDestroying()) alive->OnClosePressed();
}

void PopupClearInterstitial::Awake() {
    PopUpBase::Awake();
    // Closes the previous popup; after the assignment below it would close this one.
    ClosePopUp();
    s_thisPopup = this;
}

void PopupClearInterstitial::OnClosePressed() {
    if (s_thisPopup.get() == this) s_thisPopup.reset();
    Close();
}

void PopupClearInterstitial::OnDestroy() {
    // A newer popup may hold the reference by now and must keep it.
    if (s_thisPopup.get() == this) s_thisPopup.reset();
    PopUpBase::OnDestroy();
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::PopupClearInterstitial)
