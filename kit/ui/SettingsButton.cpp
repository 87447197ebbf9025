/*
 * Answers a button press by showing PopUpSettings from its path; the button keeps no state.
 */
#include "kit/ui/SettingsButton.h"

#include "engine/core/Reflect.h"
#include "kit/ui/PopUpSettings.h"

namespace VTUserInterface {

void SettingsButton::OnPress() { VTCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PATH, nullptr); }

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::SettingsButton)
