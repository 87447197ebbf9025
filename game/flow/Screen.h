#pragma once
#include "engine/core/Behaviour.h"

namespace VTUserInterface {

// Base component of every screen of the screen stack.
class Screen : public engine::Behaviour {
public:
    // Bound to a back button and to the darkened backdrop of screens that have them.
    void OnBackPressed();
    void OnBlackClicked();

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Action("OnBackPressed", &Screen::OnBackPressed);
        v.Action("OnBlackClicked", &Screen::OnBlackClicked);
    }
};

}  // namespace VTUserInterface
