#pragma once
// The staged scene's level-complete panel: its continue button loads the scene again, which puts
// everything back to its frozen start.
#include "engine/core/Behaviour.h"

class CPILevelCompleteScreen : public engine::Behaviour {
public:
    void PressedContinue();

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Action("PressedContinue", &CPILevelCompleteScreen::PressedContinue);
    }
};
