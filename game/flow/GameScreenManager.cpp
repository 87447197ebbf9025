/*
 * Turns a screen id into its resource path and forwards the request to the screen stack. Without a
 * stack, nothing happens and the calls that return a screen give null.
 */
#include "game/flow/GameScreenManager.h"

#include "game/flow/ScreenManager.h"

using VTUserInterface::ScreenManager;

VTUserInterface::Screen* GameScreenManager::PushScreen(ScreenID id, bool pushBehind) {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->PushScreen(GetScreenDir(id), pushBehind) : nullptr;
}

VTUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID id, bool pushBehind) {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->ReplaceScreen(GetScreenDir(id), pushBehind) : nullptr;
}

void GameScreenManager::PopScreen() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

const std::string& GameScreenManager::GetScreenDir(ScreenID id) {
    int i = static_cast<int>(id);
    // An id outside the table falls back to entry 0, "NONE", so the index stays in range.
    return ScreenDir[static_cast<size_t>(i >= 0 && i < static_cast<int>(ScreenDir.size()) ? i : 0)];
}
