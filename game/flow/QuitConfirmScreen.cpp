/*
 * Ends the application when the confirm screen's Quit action fires.
 */
#include "game/flow/QuitConfirmScreen.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"

ENGINE_REGISTER_COMPONENT(QuitConfirmScreen)

void QuitConfirmScreen::Quit() { engine::Application::Quit(); }
