/*
 * Handlers behind the screens' buttons and life cycle. Presses and releases on the game screen
 * become GameplayEvents, with the button's int value cast to a ButtonType. Both end screens lead
 * back to the start screen, but only the level-complete one sends the restart event, and does so
 * before the swap.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/ScreenManager.h"

namespace VTUserInterface {
ENGINE_REGISTER_COMPONENT(Screen)

void Screen::OnBackPressed() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

void Screen::OnBlackClicked() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}
}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(StartScreen)
ENGINE_REGISTER_COMPONENT(GameScreen)
ENGINE_REGISTER_COMPONENT(LevelCompleteScreen)
ENGINE_REGISTER_COMPONENT(GameOverScreen)
ENGINE_REGISTER_COMPONENT(LevelSelectScreen)

void StartScreen::StartGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false); }

void GameScreen::Start() { GameplayEvents::SendGameStartedEvent(); }

void GameScreen::ButtonDown(int value) { GameplayEvents::SendButtonDown(static_cast<ButtonType>(value)); }

void GameScreen::ButtonUp(int value) { GameplayEvents::SendButtonUp(static_cast<ButtonType>(value)); }

// A button still held when the screen goes may get no chance to send its own release, so both are
// let go here. Listeners can therefore receive a release without a press.
void GameScreen::OnDestroy() {
    VTUserInterface::Screen::OnDestroy();
    GameplayEvents::SendButtonUp(ButtonType::Forward);
    GameplayEvents::SendButtonUp(ButtonType::Arm);
}

void LevelCompleteScreen::ResetGame() {
    GameplayEvents::SendRestartGameEvent();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}

void GameOverScreen::ResetGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
