#pragma once
// The button that opens the settings popup.
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class SettingsButton : public VTCore::Utils::BaseBehaviour {
public:
    // Button hook.
    void OnPress();

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Action("OnPress", &SettingsButton::OnPress);
    }
};

}  // namespace VTUserInterface
