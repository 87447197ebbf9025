#include "game/flow/GameScreen.h"

#include "engine/core/Reflect.h"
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
