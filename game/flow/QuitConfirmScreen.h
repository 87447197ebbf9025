#pragma once
#include "game/flow/Screen.h"

// Asks before the game is left: QUIT leaves, STAY (or back again) returns to the start screen.
class QuitConfirmScreen : public VTUserInterface::Screen {
public:
    void Quit();
    void Stay() { OnBackKey(); }
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("Quit", &QuitConfirmScreen::Quit);
        v.Action("Stay", &QuitConfirmScreen::Stay);
    }
};
