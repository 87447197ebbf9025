#pragma once
// Gives every pressed control a click: after the frame's updates, when the primary pointer went
// down on a selectable control (not tagged "DontTriggerAutoButtonSound") and effects are on.
#include "services/BaseBehaviour.h"

class AudioAutoButton : public VTCore::Utils::BaseBehaviour {
public:
    static constexpr const char* TAG_NO_SOUND = "DontTriggerAutoButtonSound";

    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
    }
};
