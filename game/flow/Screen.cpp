#include "game/flow/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/flow/ScreenManager.h"

namespace VTUserInterface {

ENGINE_REGISTER_COMPONENT(Screen)

void Screen::OnBackPressed() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

void Screen::OnBackKey() {
    ScreenManager* sm = ScreenManager::Exist() ? ScreenManager::Instance() : nullptr;
    // Popping the only screen would leave the player with nothing to press.
    if (!sm || sm->GetScreenStackCount() < 2) return;
    OnBackPressed();
    if (Screen* top = sm->GetCurrentScreen()) top->gameObject()->SetActive(true);
}

void Screen::OnBlackClicked() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

}  // namespace VTUserInterface
