#include "game/flow/ScreenKeys.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"  // InputField.h leaves its text type incomplete
#include "game/flow/ScreenManager.h"
#include "services/PopUpBase.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ScreenKeys)

void ScreenKeys::Update() {
    if (!VTUserInterface::ScreenManager::Exist()) return;
    VTUserInterface::Screen* screen = VTUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    if (!screen) return;
    // An open popup answers the back key itself (closing, or refusing); the screen below must
    // not act on the same press as well.
    if (VTCore::UI::PopUpBase::IsTherePopupActive()) return;
    // Return typed into a text field submits the field, not the screen.
    if (InputField::keyboardCaptured()) return;
    if (Input::GetKeyDown(KeyCode::Escape))
        screen->OnBackKey();
    else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
        screen->OnSubmitKey();
}
