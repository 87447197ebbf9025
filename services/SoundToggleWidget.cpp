/*
 * Switches music and effects together from one button and shows the visual that matches the music
 * state.
 */
#include "services/SoundToggleWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "services/AudioAccess.h"
#include "services/Virovevi.h"

namespace {
VTCore::AudioAccess* Audio() { return VTCore::Virovevi::Instance()->Audio(); }
}  // namespace

void SoundToggleWidget::Start() { Refresh(); }

void SoundToggleWidget::OnMusicTooglePressed() {
    VTCore::AudioAccess* audio = Audio();
    if (!audio) return;
    // Music alone decides: with music off and effects on, a press turns both on.
    bool on = !audio->MusicEnabled();
    audio->SetMusicEnabled(on);
    audio->SetSFXEnabled(on);
    Refresh();
}

void SoundToggleWidget::Refresh() {
    VTCore::AudioAccess* audio = Audio();
    // Without an audio service the off visual is shown.
    bool music = audio && audio->MusicEnabled();
    if (m_on) m_on->SetActive(music);
    if (m_off) m_off->SetActive(!music);
}

ENGINE_REGISTER_COMPONENT(SoundToggleWidget)
