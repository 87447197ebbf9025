#include "game/flow/StartScreen.h"

#include "engine/core/Reflect.h"
#include "game/flow/GameScreenManager.h"

ENGINE_REGISTER_COMPONENT(StartScreen)

void StartScreen::StartGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false); }
