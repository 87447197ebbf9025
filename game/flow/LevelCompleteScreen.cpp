/*
 * Raises the restart first; the hub calls its listeners at once, so they have run before the start
 * screen is requested.
 */
#include "game/flow/LevelCompleteScreen.h"

#include "engine/core/Reflect.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"

ENGINE_REGISTER_COMPONENT(LevelCompleteScreen)

void LevelCompleteScreen::ResetGame() {
    GameplayEvents::SendRestartGameEvent();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}
