#pragma once
#include "game/flow/Screen.h"

class LevelCompleteScreen : public VTUserInterface::Screen {
public:
    // Raises RestartedGame, then shows the start screen.
    void ResetGame();
    // Back, Enter and Space all continue, as the screen's one button does.
    void OnBackKey() override { ResetGame(); }
    void OnSubmitKey() override { ResetGame(); }
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ResetGame", &LevelCompleteScreen::ResetGame);
    }
};
