#pragma once
// The first-time hint of a staged scene: shown while the screen is not touched, hidden while it
// is, gone for good once the staged level completes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/input/TouchArea.h"
#include "services/UIAnimator.h"

class CPIFTUE : public engine::Behaviour {
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    void TouchArea_Input(VTGameplay::TouchArea::PressType press);
    void CPICompletedEvent_CPILevelComplete();

    engine::Ref<VTCore::UI::UIAnimator> m_uiAnimator;  // the animator of the hint's own object
};
