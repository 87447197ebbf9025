/*
 * Leaves the finished run by asking the screen stack to replace the current screen.
 */
#include "game/flow/GameOverScreen.h"

#include "engine/core/Reflect.h"
#include "game/flow/GameScreenManager.h"

ENGINE_REGISTER_COMPONENT(GameOverScreen)

void GameOverScreen::ResetGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
