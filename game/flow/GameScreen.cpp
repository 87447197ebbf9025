#include "game/flow/GameScreen.h"

#include "engine/core/Reflect.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"

ENGINE_REGISTER_COMPONENT(GameScreen)

void GameScreen::Start() { GameplayEvents::SendGameStartedEvent(); }

void GameScreen::ButtonDown(int value) { GameplayEvents::SendButtonDown(static_cast<ButtonType>(value)); }

void GameScreen::ButtonUp(int value) { GameplayEvents::SendButtonUp(static_cast<ButtonType>(value)); }

void GameScreen::OnDestroy() {
    VTUserInterface::Screen::OnDestroy();
    // Whether or not a button is still held, the truck and the arm are released.
    GameplayEvents::SendButtonUp(ButtonType::Forward);
    GameplayEvents::SendButtonUp(ButtonType::Arm);
}

namespace {
engine::Routine RestartNextFrame() {
    co_await engine::NextFrame();
    GameplayEvents::SendRestartGameEvent();
}
}  // namespace

void GameScreen::OnBackKey() {
    // This screen's destruction at the end of the frame releases the truck and the arm; the
    // restart is raised after it, so that the actors' last request is their start.
    VTUserInterface::Screen* start = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
    if (start) start->StartRoutine(RestartNextFrame());
}
