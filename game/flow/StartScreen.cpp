#include "game/flow/StartScreen.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "game/flow/GameScreenManager.h"

ENGINE_REGISTER_COMPONENT(StartScreen)

void StartScreen::StartGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false); }

void StartScreen::OnBackKey() { engine::Application::Quit(); }
