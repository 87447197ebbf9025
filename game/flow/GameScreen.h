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
    // Back during play pauses: the settings popup opens and game time stands still until it closes.
    void OnBackKey() override { OpenSettings(); }
    // The settings button of the screen: the same pause.
    void OpenSettings();
    bool paused() const { return m_paused; }
    // Gives the run up: the start screen again, every actor back at its start.
    void GiveUp();

    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ButtonDown", &GameScreen::ButtonDown);
        v.Action("ButtonUp", &GameScreen::ButtonUp);
        v.Action("OpenSettings", &GameScreen::OpenSettings);
    }

private:
    void Resume();

    bool m_givingUp = false;         // the restart follows this screen's destruction
    bool m_paused = false;           // the settings popup is open over the game
    float m_pausedTimeScale = 1.0f;  // the time scale to go back to
};
