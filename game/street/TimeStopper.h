#pragma once
#include "engine/core/Behaviour.h"

// Freezes scaled time while it exists and restores the scale it found when it goes.
class TimeStopper : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    float m_timeScale = 1.0f;  // the time scale in force when it was created
};
