#pragma once
// The scene's audio settings: the mixer (groups Master, Music, SFX in that order), its four
// snapshots and the sound list. Without a mixer asset the same mixer is built in code.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "services/AudioManager.h"
#include "services/AudioSoundList.h"
#include "services/BaseBehaviour.h"

namespace VTAudio {

class AudioInterface : public VTCore::Utils::BaseBehaviour, public AudioManager::IDelegate {
public:
    std::shared_ptr<engine::AudioMixer> GetAudioMixer() override;
    std::shared_ptr<engine::AudioMixerSnapshot> GetAllSnapshot() override { return Snapshot(m_allSnapshot); }
    std::shared_ptr<engine::AudioMixerSnapshot> GetNoneSnapshot() override { return Snapshot(m_noneSnapshot); }
    std::shared_ptr<engine::AudioMixerSnapshot> GetMusicSnapshot() override { return Snapshot(m_musicSnapshot); }
    std::shared_ptr<engine::AudioMixerSnapshot> GetSFXSnapshot() override { return Snapshot(m_sfxSnapshot); }
    SoundList* GetAudioSoundList() override { return &m_audioSoundList; }

    void SetAudioMixer(std::shared_ptr<engine::AudioMixer> mixer) { m_mixer = std::move(mixer); }
    AudioSoundList& soundList() { return m_audioSoundList; }

    // Master, Music and SFX with the snapshots "All", "None", "Music" (effects silent) and "SFX"
    // (music silent).
    static std::shared_ptr<engine::AudioMixer> CreateDefaultMixer();

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_audioMixer", m_audioMixer);
        v.Field("m_allSnapshot", m_allSnapshot);
        v.Field("m_noneSnapshot", m_noneSnapshot);
        v.Field("m_musicSnapshot", m_musicSnapshot);
        v.Field("m_sfxSnapshot", m_sfxSnapshot);
        v.Field("m_audioSoundList", m_audioSoundList);
    }

private:
    std::shared_ptr<engine::AudioMixerSnapshot> Snapshot(const std::string& name);

    std::string m_audioMixer = "Sounds/GameMixer";  // mixer asset path ("" or unloadable: the default mixer)
    std::string m_allSnapshot = "All";              // music and effects on
    std::string m_noneSnapshot = "None";            // both off
    std::string m_musicSnapshot = "Music";          // music on, effects off
    std::string m_sfxSnapshot = "SFX";              // effects on, music off
    AudioSoundList m_audioSoundList;                // the named sounds
    std::shared_ptr<engine::AudioMixer> m_mixer;    // loaded or built on first use
};

}  // namespace VTAudio
