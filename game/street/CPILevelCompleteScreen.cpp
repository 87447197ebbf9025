/*
 * Reloads the active scene by its own name in single mode; with no active scene the press does
 * nothing.
 */
#include "game/street/CPILevelCompleteScreen.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

ENGINE_REGISTER_COMPONENT(CPILevelCompleteScreen)

void CPILevelCompleteScreen::PressedContinue() {
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(active->name(), engine::LoadSceneMode::Single);
}
