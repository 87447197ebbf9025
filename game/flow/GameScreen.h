#pragma once
// The in-game screen: turns its buttons into hub events, announces the start of the game on first
// activation and releases the held buttons when it is destroyed.
#include "game/flow/ButtonType.h"
#include "game/flow/Screen.h"

class GameScreen : public VTUserInterface::Screen {
public:
    using ButtonType = GameScreenButtonType;

    void Start() override;
    void OnDestroy() override;
    void ButtonDown(int value);
    void ButtonUp(int value);
    // Back during play gives the run up: the start screen again, every actor back at its start.
    void OnBackKey() override;

    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ButtonDown", &GameScreen::ButtonDown);
        v.Action("ButtonUp", &GameScreen::ButtonUp);
    }
};
