/*
 * Shows which level comes next and starts play by one of two routes. With a LevelFlow the level is
 * loaded first and a callback swaps the screen; without one the swap is immediate. The same check
 * decides whether the level label and the levels button are visible.
 */
#include "game/flow/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelFlow.h"

ENGINE_REGISTER_COMPONENT(StartScreen)

using ScreenID = GameScreenManager::ScreenID;

std::string StartScreen::LevelText() {
    if (!LevelFlow::Exist()) return {};
    // Levels count from 0 inside, so level 3 reads as LEVEL 4.
    return "LEVEL " + std::to_string(LevelFlow::Instance()->levelToPlay() + 1);
}

void StartScreen::Start() {
    bool levels = LevelFlow::Exist();
    if (engine::Text* t = m_levelText.get()) {
        t->SetText(LevelText());
        t->gameObject()->SetActive(levels);
    }
    if (engine::GameObject* b = m_levelsButton.get()) b->SetActive(levels);
}

void StartScreen::StartGame() {
    if (LevelFlow::Exist()) {
        // The game screen comes once the level's pieces are placed.
        LevelFlow::Instance()->Play([] { GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false); });
        return;
    }
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
}

void StartScreen::ShowLevelSelect() {
    if (LevelFlow::Exist()) GameScreenManager::ReplaceScreen(ScreenID::LEVEL_SELECT, false);
}

void StartScreen::OnBackKey() { engine::Application::Quit(); }
