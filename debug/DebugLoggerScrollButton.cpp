/*
 * Turns a press held on the button into whole-line Scroll calls on the page: pressing starts a
 * routine that runs once a frame until release stops it.
 */
#include "debug/DebugLoggerScrollButton.h"

#include <cmath>

#include "debug/DebugLoggerDebugPage.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

using namespace engine;

namespace VTDebug::DebugMenu {

void DebugLoggerScrollButton::Init(DebugLoggerDebugPage* page, int direction) {
    m_loggerUI = page;
    m_direction = direction;
}

// Grows exponentially and then stays flat: 20 at 0 s, about 63 at 1.5 s, 200 from 3 s on.
float DebugLoggerScrollButton::Speed(float pressTime) {
    const float t = std::fmin(pressTime, MAX_SPEED_TIME);
    return std::pow(10.0f, t / MAX_SPEED_TIME) * 0.1f * MAX_SPEED;
}

void DebugLoggerScrollButton::OnPointerDown(PointerEventData&) {
    // Without this, a second press could leave two routines scrolling at once.
    StopAllRoutines();
    m_routine = StartRoutine(ScrollWhileHeld());
}

void DebugLoggerScrollButton::OnPointerUp(PointerEventData&) { StopAllRoutines(); }

Routine DebugLoggerScrollButton::ScrollWhileHeld() {
    float pressTime = 0.0f, accumulator = 0.0f;
    for (;;) {
        co_await NextFrame();
        // Unscaled, so scrolling does not depend on the game's time scale.
        const float dt = Time::unscaledDeltaTime();
        pressTime += dt;
        accumulator += dt * Speed(pressTime);
        // Scroll takes whole lines, so the fraction is carried over: 20 lines a second at 60
        // frames a second gives one line about every third frame.
        if (accumulator >= 1.0f) {
            const float whole = std::floor(accumulator);
            accumulator -= whole;
            if (DebugLoggerDebugPage* page = m_loggerUI.get()) page->Scroll(static_cast<int>(whole) * m_direction);
        }
    }
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::DebugLoggerScrollButton)
