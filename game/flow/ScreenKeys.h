#pragma once
// The keys that work the screens, whatever screen shows: the back key (Escape, a phone's back
// button) and Enter or Space for the screen's main button.
#include "engine/core/Behaviour.h"

class ScreenKeys : public engine::Behaviour {
public:
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }
};
