#pragma once
#include "engine/core/Ref.h"
#include "game/flow/Screen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shows the title, the level that comes ("LEVEL 4") and the play button. In the game of levels,
// play loads that level first.
class StartScreen : public VTUserInterface::Screen {
public:
    void Start() override;
    void StartGame();
    // Shows the level-select screen (the game of levels only).
    void ShowLevelSelect();
    // "LEVEL n" for the level that comes, or "" without levels.
    static std::string LevelText();

    // Back on the start screen leaves the game; Enter or Space plays.
    void OnBackKey() override;
    void OnSubmitKey() override { StartGame(); }
    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Field("m_levelText", m_levelText);
        v.Field("m_levelsButton", m_levelsButton);
        v.Action("StartGame", &StartScreen::StartGame);
        v.Action("ShowLevelSelect", &StartScreen::ShowLevelSelect);
    }

private:
    engine::Ref<engine::Text> m_levelText;           // shows LevelText(); hidden without levels
    engine::Ref<engine::GameObject> m_levelsButton;  // opens the level select; hidden without levels
};
