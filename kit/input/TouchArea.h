#pragma once
// A UI surface whose presses and releases become one process-wide press event. All touch areas
// share the press flag: a press on any of them is a press for every listener, and the release
// may come from another area, from the area's disabling or destruction, or from the one-time
// screen-transition watch (a release the area itself never receives while screens change).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace VTGameplay {

class TouchArea : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class PressType { DOWN = 0, UP = 1 };

    // Raised on every press and release (listeners take the press type).
    static engine::Event<PressType> Input;
    // A press is in progress (shared by all touch areas).
    static bool s_pressed;

    static void SendInputEvent(PressType press) { Input.Raise(press); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool workInScreenTransition() const { return m_workInScreenTransition; }
    void SetWorkInScreenTransition(bool v) { m_workInScreenTransition = v; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_workInScreenTransition", m_workInScreenTransition);
    }

private:
    bool m_workInScreenTransition = false;  // watch once for a release of pointer 0 anywhere
};

}  // namespace VTGameplay
