/*
 * Plays the in animation at creation and on a release, the out animation on a press, and switches
 * its own object off once the staged level completes.
 */
#include "game/street/CPIFTUE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/street/CPICompletedEvent.h"

using VTGameplay::TouchArea;

ENGINE_REGISTER_COMPONENT(CPIFTUE)

void CPIFTUE::Awake() {
    m_uiAnimator = GetComponent<VTCore::UI::UIAnimator>();
    if (m_uiAnimator) m_uiAnimator->PlayAnimation(ANIM_CPI_FTUE_IN, nullptr, 0.0f, false, 0.0f, 0);
    CPICompletedEvent::CPILevelComplete.Add(this, &CPIFTUE::CPICompletedEvent_CPILevelComplete);
    TouchArea::Input.Add(this, &CPIFTUE::TouchArea_Input);
}

void CPIFTUE::OnDestroy() {
    CPICompletedEvent::CPILevelComplete.Remove(this, &CPIFTUE::CPICompletedEvent_CPILevelComplete);
    TouchArea::Input.Remove(this, &CPIFTUE::TouchArea_Input);
}

void CPIFTUE::TouchArea_Input(TouchArea::PressType press) {
    // Without a UIAnimator touches do nothing, but completion still hides the object.
    if (!m_uiAnimator) return;
    m_uiAnimator->PlayAnimation(press == TouchArea::PressType::DOWN ? ANIM_CPI_FTUE_OUT : ANIM_CPI_FTUE_IN, nullptr,
                                0.0f, false, 0.0f, 0);
}

// Only deactivates: both handlers stay subscribed until OnDestroy.
void CPIFTUE::CPICompletedEvent_CPILevelComplete() { gameObject()->SetActive(false); }
