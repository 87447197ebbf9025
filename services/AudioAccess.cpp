/*
 * Stands in front of the audio manager it owns and tolerates its absence: without one, actions do
 * nothing, both switches read as off and the sound list is null. Otherwise calls pass straight
 * through, with the channel moved to the manager's second argument. Effects and music take the
 * same path and differ only in their default channel, 2 against 1.
 */
#include "services/AudioAccess.h"

#include "services/AudioManager.h"

namespace VTCore {

AudioAccess::AudioAccess(std::unique_ptr<VTAudio::AudioManager> manager) : m_manager(std::move(manager)) {}
// Defaulted here because unique_ptr needs the complete AudioManager type to delete it, and the
// header only forward-declares that type.
AudioAccess::~AudioAccess() = default;

void AudioAccess::PlaySFX(const VTAudio::AudioClipReference& clipRef, int delay, bool force, bool looping,
                          std::function<void()> callback, int channel, float pitch) {
    // Without a manager the callback is dropped uncalled.
    if (m_manager) m_manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayMusic(const VTAudio::AudioClipReference& clipRef, int delay, bool force, bool looping,
                            std::function<void()> callback, int channel, float pitch) {
    if (m_manager) m_manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayOneShotSFX(const VTAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    if (m_manager) m_manager->PlayOneShot(clip, channel, volume, pitch);
}

// A time of 0 takes the manager's immediate branch, so no fade routine is started.
void AudioAccess::SetChannelVolume(int channel, float volume) { SetChannelVolumeInTime(channel, volume, 0.0f); }

void AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (m_manager) m_manager->SetChannelVolumeInTime(channel, volume, time);
}

void AudioAccess::Stop(int channel) {
    if (m_manager) m_manager->Stop(channel);
}

const VTAudio::AudioSoundList* AudioAccess::AudioSoundList() const {
    return m_manager ? m_manager->AudioSoundList() : nullptr;
}

bool AudioAccess::SFXEnabled() const { return m_manager && m_manager->SFXEnabled(); }
void AudioAccess::SetSFXEnabled(bool enabled) {
    if (m_manager) m_manager->SetSFXEnabled(enabled);
}
bool AudioAccess::MusicEnabled() const { return m_manager && m_manager->MusicEnabled(); }
void AudioAccess::SetMusicEnabled(bool enabled) {
    if (m_manager) m_manager->SetMusicEnabled(enabled);
}

}  // namespace VTCore
