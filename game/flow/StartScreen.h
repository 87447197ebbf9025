#pragma once
#include "game/flow/Screen.h"

// Shows the title and the play button.
class StartScreen : public VTUserInterface::Screen {
public:
    void StartGame();
    // Back on the start screen leaves the game; Enter or Space plays.
    void OnBackKey() override;
    void OnSubmitKey() override { StartGame(); }
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("StartGame", &StartScreen::StartGame);
    }
};
