/*
 * Turns pointer events, disabling and destruction into the shared Input event. The pressed flag is
 * updated before each raise, so listeners that read it already see the new state.
 */
#include "kit/input/TouchArea.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(TouchArea)

engine::Event<TouchArea::PressType> TouchArea::Input;
bool TouchArea::s_pressed = false;

void TouchArea::OnPointerDown(engine::PointerEventData&) {
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(engine::PointerEventData&) {
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update() {
    // If the press has already ended by another path, the watch sends nothing and stays armed.
    // Once it does send a release it switches itself off and must be set again.
    if (m_workInScreenTransition && s_pressed && engine::Input::GetPointerUp(0)) {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        m_workInScreenTransition = false;
    }
}

void TouchArea::OnDisable() {
    if (!s_pressed) return;
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::OnDestroy() {
    if (!s_pressed) return;
    // Cleared as well: a flag left set would make the next disabled area send a second release.
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

}  // namespace VTGameplay
