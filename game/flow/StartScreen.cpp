#include "engine/core/Reflect.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/StartScreen.h"

ENGINE_REGISTER_COMPONENT(StartScreen)

void StartScreen::StartGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false); }
