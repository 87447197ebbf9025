/*
 * Sets the root canvas on the screen stack before pushing the start screen, so the canvas is known
 * when that push runs.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/ScreenManager.h"

ENGINE_REGISTER_COMPONENT(GameManager)

void GameManager::Init() {
    if (auto* sm = VTUserInterface::ScreenManager::Instance()) sm->SetRootCanvas(m_canvas.get());
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}
