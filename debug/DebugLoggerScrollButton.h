#pragma once
// Half of the log panel that scrolls the log while held, faster the longer it is held: 20 lines a
// second at first, 200 after MAX_SPEED_TIME seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace VTDebug::DebugMenu {

class DebugLoggerDebugPage;

class DebugLoggerScrollButton : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    static constexpr float MAX_SPEED = 200.0f;     // lines per second
    static constexpr float MAX_SPEED_TIME = 3.0f;  // seconds of holding until MAX_SPEED

    void Init(DebugLoggerDebugPage* page, int direction);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Lines per second after holding `pressTime` seconds.
    static float Speed(float pressTime);
    int direction() const { return m_direction; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_direction", m_direction);
    }

private:
    engine::Routine ScrollWhileHeld();

    engine::Ref<DebugLoggerDebugPage> m_loggerUI;  // the page it scrolls
    int m_direction = 1;                           // -1 up, +1 down
    engine::RoutineHandle m_routine;               // the running scroll routine
};

}  // namespace VTDebug::DebugMenu
