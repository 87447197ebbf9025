#pragma once
#include "engine/core/Behaviour.h"

namespace VTUserInterface {

// Base component of every screen of the screen stack.
class Screen : public engine::Behaviour {
public:
    // Bound to a back button and to the darkened backdrop of screens that have them.
    void OnBackPressed();
    void OnBlackClicked();
    // The back key (Escape, a phone's back button). By default it pops this screen when another
    // one lies below it and shows that one again; a screen alone on the stack ignores it.
    virtual void OnBackKey();
    // Enter or Space: the screen's main button, if it has one.
    virtual void OnSubmitKey() {}

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Action("OnBackPressed", &Screen::OnBackPressed);
        v.Action("OnBlackClicked", &Screen::OnBlackClicked);
    }
};

}  // namespace VTUserInterface
