/*
 * Hands the audio manager its mixer, snapshots and sound list. The mixer is resolved on first
 * request and kept, and snapshots are looked up by name on it.
 */
#include "services/AudioInterface.h"

#include "engine/core/Reflect.h"

namespace VTAudio {

namespace {
// As an amplitude factor, -80 dB is 10^(-80/20) = 0.0001.
constexpr float kSilentDb = -80.0f;
}

std::shared_ptr<engine::AudioMixer> AudioInterface::CreateDefaultMixer() {
    auto mixer = engine::AudioMixer::Create("GameMixer");
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    // Group indices: Master holds 0, so these must follow the order of the AddGroup calls above.
    const int music = 1, sfx = 2;
    mixer->AddSnapshot("All");
    mixer->AddSnapshot("None")->SetGroupVolumeDb(music, kSilentDb);
    mixer->FindSnapshot("None")->SetGroupVolumeDb(sfx, kSilentDb);
    mixer->AddSnapshot("Music")->SetGroupVolumeDb(sfx, kSilentDb);
    mixer->AddSnapshot("SFX")->SetGroupVolumeDb(music, kSilentDb);
    return mixer;
}

std::shared_ptr<engine::AudioMixer> AudioInterface::GetAudioMixer() {
    if (!m_mixer) {
        if (!m_audioMixer.empty()) m_mixer = engine::AudioMixer::Load(m_audioMixer);
        // Reached both for an empty path and for a failed load.
        if (!m_mixer) m_mixer = CreateDefaultMixer();
    }
    return m_mixer;
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::Snapshot(const std::string& name) {
    auto mixer = GetAudioMixer();
    return mixer ? mixer->FindSnapshot(name) : nullptr;
}

}  // namespace VTAudio

ENGINE_REGISTER_COMPONENT(VTAudio::AudioInterface)
