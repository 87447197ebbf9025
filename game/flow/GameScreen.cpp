#include "game/flow/GameScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"
#include "kit/ui/PopUpSettings.h"
#include "services/PopUpBase.h"

ENGINE_REGISTER_COMPONENT(GameScreen)

void GameScreen::Start() { GameplayEvents::SendGameStartedEvent(); }

void GameScreen::ButtonDown(int value) { GameplayEvents::SendButtonDown(static_cast<ButtonType>(value)); }

void GameScreen::ButtonUp(int value) { GameplayEvents::SendButtonUp(static_cast<ButtonType>(value)); }

void GameScreen::OpenSettings() {
    if (m_paused) return;
    m_paused = true;
    m_pausedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::Ref<GameScreen> self(this);
    auto* popup =
        VTCore::UI::PopUpBase::ShowPopup<VTUserInterface::PopUpSettings>(VTUserInterface::PopUpSettings::PATH, [self] {
            if (GameScreen* s = self.get()) s->Resume();
        });
    // Without a popup to close there would be no way out of the pause.
    if (!popup) Resume();
}

void GameScreen::Resume() {
    if (!m_paused) return;
    m_paused = false;
    engine::Time::SetTimeScale(m_pausedTimeScale);
}

void GameScreen::OnDestroy() {
    // A screen taken away under its pause leaves the game running again.
    Resume();
    VTUserInterface::Screen::OnDestroy();
    // Whether or not a button is still held, the truck and the arm are released.
    GameplayEvents::SendButtonUp(ButtonType::Forward);
    GameplayEvents::SendButtonUp(ButtonType::Arm);
    if (m_givingUp) GameplayEvents::SendRestartGameEvent();
}

void GameScreen::GiveUp() {
    // This screen's destruction at the end of the frame releases the truck and the arm; the
    // restart is raised after it, so that the actors' last request is their start.
    m_givingUp = true;
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
}
