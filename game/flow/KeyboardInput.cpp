#include "game/flow/KeyboardInput.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"  // InputField.h leaves its text type incomplete
#include "game/flow/GameplayEvents.h"

using namespace engine;
using Button = GameplayEvents::ButtonType;

ENGINE_REGISTER_COMPONENT(KeyboardInput)

void KeyboardInput::OnEnable() {
    GameplayEvents::GameStarted.Add(this, &KeyboardInput::GameplayEvents_GameStarted);
    GameplayEvents::LevelComplete.Add(this, &KeyboardInput::GameplayEvents_LevelComplete);
    GameplayEvents::GameOver.Add(this, &KeyboardInput::GameplayEvents_GameOver);
}

void KeyboardInput::OnDisable() {
    GameplayEvents::GameStarted.Remove(this, &KeyboardInput::GameplayEvents_GameStarted);
    GameplayEvents::LevelComplete.Remove(this, &KeyboardInput::GameplayEvents_LevelComplete);
    GameplayEvents::GameOver.Remove(this, &KeyboardInput::GameplayEvents_GameOver);
    // Disabling stops the routine; forget it so that the next GameStarted starts a new one.
    m_routine = {};
}

void KeyboardInput::GameplayEvents_GameStarted() {
    if (m_routine && World::Current()->IsRoutineRunning(m_routine.id)) return;
    m_routine = StartRoutine(Poll());
}

void KeyboardInput::GameplayEvents_LevelComplete() { StopPolling(); }
void KeyboardInput::GameplayEvents_GameOver() { StopPolling(); }

void KeyboardInput::StopPolling() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = {};
}

Routine KeyboardInput::Poll() {
    while (true) {
        GetInput();
        co_await NextFrame();
    }
}

void KeyboardInput::GetInput() {
    // Keys typed into a text field (a debug page's) are the field's; releases still count, so a
    // button held before the field took the keyboard is let go.
    if (!InputField::keyboardCaptured()) PressedKeys();
    ReleasedKeys();
}

void KeyboardInput::PressedKeys() {
    if (Input::GetKeyDown(KeyCode::W)) GameplayEvents::SendButtonDown(Button::Forward);
    if (Input::GetKeyDown(KeyCode::S)) GameplayEvents::SendButtonDown(Button::Backward);
    if (Input::GetKeyDown(KeyCode::Space)) GameplayEvents::SendButtonDown(Button::Arm);
    if (Input::GetKeyDown(KeyCode::F)) GameplayEvents::SendButtonDown(Button::Fake_Arm);
}

void KeyboardInput::ReleasedKeys() {
    if (Input::GetKeyUp(KeyCode::W)) GameplayEvents::SendButtonUp(Button::Forward);
    if (Input::GetKeyUp(KeyCode::S)) GameplayEvents::SendButtonUp(Button::Backward);
    if (Input::GetKeyUp(KeyCode::Space)) GameplayEvents::SendButtonUp(Button::Arm);
    if (Input::GetKeyUp(KeyCode::F)) GameplayEvents::SendButtonUp(Button::Fake_Arm);
}
