#pragma once
// The game's screens. Their public actions are bound to the buttons of the screen models.
#include "game/flow/ButtonType.h"
#include "game/flow/Screen.h"

// Shows the title and the play button.
class StartScreen : public VTUserInterface::Screen {
public:
    void StartGame();
    template <class V> void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("StartGame", &StartScreen::StartGame);
    }
};

// The in-game screen: turns its buttons into hub events, announces the start of the game on first
// activation and releases the held buttons when it is destroyed.
class GameScreen : public VTUserInterface::Screen {
public:
    using ButtonType = GameScreenButtonType;

    void Start() override;
    void OnDestroy() override;
    void ButtonDown(int value);
    void ButtonUp(int value);

    template <class V> void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ButtonDown", &GameScreen::ButtonDown);
        v.Action("ButtonUp", &GameScreen::ButtonUp);
    }
};

class LevelCompleteScreen : public VTUserInterface::Screen {
public:
    // Raises RestartedGame, then shows the start screen.
    void ResetGame();
    template <class V> void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ResetGame", &LevelCompleteScreen::ResetGame);
    }
};

class GameOverScreen : public VTUserInterface::Screen {
public:
    // Shows the start screen without raising any event.
    void ResetGame();
    template <class V> void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Action("ResetGame", &GameOverScreen::ResetGame);
    }
};

class LevelSelectScreen : public VTUserInterface::Screen {
public:
    template <class V> void Reflect(V& v) { VTUserInterface::Screen::Reflect(v); }
};
