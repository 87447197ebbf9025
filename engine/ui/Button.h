#pragma once
// A selectable that raises onClick when a pointer goes down and up on it. Scene files bind
// onClick to actions by name (PersistentEvent); code adds runtime listeners.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    PersistentEvent& onClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& e) override;
    // Clicks in code, as a pointer would (nothing when not interactable).
    void Press();

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("m_onClick", m_onClick);
    }

private:
    PersistentEvent m_onClick;  // raised on each click
};

}  // namespace engine
