/*
 * Lets callers ask for a screen by id instead of by path, through static calls that keep no state
 * of their own.
 */
#pragma once
// The game's names for its screens and their resource paths, in front of the screen stack.
#include <array>
#include <string>

namespace VTUserInterface {
class Screen;
}

class GameScreenManager {
public:
    // The values count up from 0 and index ScreenDir, so both lists must keep the same order and
    // length: GAME_SCREEN is 2 and picks "Prefabs/Screens/GameScreen".
    enum class ScreenID : int32_t {
        NONE,
        START_SCREEN,
        GAME_SCREEN,
        LEVEL_COMPLETE,
        GAME_OVER,
        LEVEL_SELECT,
        QUIT_CONFIRM
    };

    static inline const std::array<std::string, 7> ScreenDir = {
        "NONE",
        "Prefabs/Screens/StartScreen",
        "Prefabs/Screens/GameScreen",
        "Prefabs/Screens/LevelCompleteScreen",
        "Prefabs/Screens/GameOverScreen",
        "Prefabs/Screens/LevelSelectScreen",
        "Prefabs/Screens/QuitConfirmScreen",
    };

    static VTUserInterface::Screen* PushScreen(ScreenID id, bool pushBehind);
    static VTUserInterface::Screen* ReplaceScreen(ScreenID id, bool pushBehind);
    static void PopScreen();
    static const std::string& GetScreenDir(ScreenID id);

    GameScreenManager() = delete;
};
