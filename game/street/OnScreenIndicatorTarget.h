#pragma once
// Registers its object as a target of the current OnScreenIndicators while it is enabled, for
// targets placed in scene files.
#include "engine/core/Behaviour.h"

class OnScreenIndicatorTarget : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    bool m_started = false;     // Start ran (the markers' manager exists by then)
    bool m_registered = false;  // currently a target
};
