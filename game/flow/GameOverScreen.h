#pragma once
#include "game/flow/Screen.h"

class GameOverScreen : public VTUserInterface::Screen {
public:
    // Shows the start screen without raising any event.
    void ResetGame();
    void OnBackKey() override { ResetGame(); }
    void OnSubmitKey() override { ResetGame(); }
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ResetGame", &GameOverScreen::ResetGame);
    }
};
