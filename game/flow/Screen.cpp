#include "game/flow/Screen.h"

#include "engine/core/Reflect.h"
#include "game/flow/ScreenManager.h"

namespace VTUserInterface {

ENGINE_REGISTER_COMPONENT(Screen)

void Screen::OnBackPressed() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

void Screen::OnBlackClicked() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->PopScreen();
}

}  // namespace VTUserInterface
