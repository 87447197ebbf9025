/*
 * Keeps each enabled listener in its audio system's list, and holds one volume and one pause flag
 * shared by all listeners.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

namespace {
float g_volume = 1.0f;
bool g_pause = false;
}  // namespace

void AudioListener::OnEnable() {
    m_system = AudioSystem::Get();
    if (m_system) m_system->AddListener(this);
}

void AudioListener::OnDisable() {
    // Leaves the system it joined in OnEnable, without asking again which one is current.
    if (m_system) m_system->RemoveListener(this);
    m_system = nullptr;
}

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float volume) { g_volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::pause() { return g_pause; }
void AudioListener::SetPause(bool paused) { g_pause = paused; }

}  // namespace engine
