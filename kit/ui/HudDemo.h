#pragma once
// The HUD demo scene's driver (garbage-truck --scene DemoHud): every few seconds it pays money,
// gems, score and XP so that every counter on screen counts, and its actions do the same on a
// button.
#include "engine/core/Routine.h"
#include "services/BaseBehaviour.h"

namespace VTUserInterface {

class HudDemo : public VTCore::Utils::BaseBehaviour {
public:
    static constexpr const char* RESOURCE = "gems";

    void Start() override;

    // Button hooks.
    void PayOut();
    void OpenProgressReward();

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_interval", m_interval);
        v.Action("PayOut", &HudDemo::PayOut);
        v.Action("OpenProgressReward", &HudDemo::OpenProgressReward);
    }

private:
    engine::Routine Feed();

    float m_interval = 2.5f;  // seconds between pay-outs
};

}  // namespace VTUserInterface
