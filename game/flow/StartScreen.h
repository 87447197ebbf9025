#pragma once
#include "game/flow/Screen.h"

// Shows the title and the play button.
class StartScreen : public VTUserInterface::Screen {
public:
    void StartGame();
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("StartGame", &StartScreen::StartGame);
    }
};
