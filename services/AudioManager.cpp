/*
 * Builds one channel object per mixer group, routes plays to it by index and keeps the music and
 * effects switches in step with the mixer and the save store. Initialise has to run first: until
 * then there are no channels, and a Play goes to the world origin instead. Changing a switch sets
 * its flag, applies the matching snapshot and then saves both flags. Play, PlayOneShot and Stop
 * accept a bad channel number silently, while the calls built on GetChannel log an error.
 */
#include "services/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/AudioChannel.h"
#include "services/Vostel.h"

namespace VTAudio {

void AudioManager::Initialise(IDelegate* del) {
    m_delegate = del;
    if (!m_delegate) return;
    std::shared_ptr<engine::AudioMixer> mixer = m_delegate->GetAudioMixer();
    if (mixer) {
        // A group's position in this list becomes its channel number, so the mixer's group order
        // decides what 0, 1 and 2 play through.
        auto groups = mixer->FindMatchingGroups("");
        for (size_t i = 0; i < groups.size(); ++i) {
            engine::GameObject* go =
                engine::GameObject::Create(groups[i]->name() + " Channel (" + std::to_string(i) + ")");
            // In the persistent scene the channel does not go away with the scene that is current
            // now.
            if (engine::World* w = engine::World::Current()) w->MoveToPersistentScene(go);
            AudioChannel* channel = go->AddComponent<AudioChannel>();
            channel->Init(groups[i]);
            m_channels.emplace_back(channel);
        }
    }
    // A switch never saved defaults to 1, which is on. Reading it as an integer relies on SetBool
    // storing true as 1.
    m_musicEnabled = VTCore::Vostel::GetInt(KEY_MUSIC_ENABLED, 1) == 1;
    m_sfxEnabled = VTCore::Vostel::GetInt(KEY_SFX_ENABLED, 1) == 1;
    // Comes after both reads because the snapshot is chosen from the two flags.
    ApplySnapshot();
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    ApplySnapshot();
    SaveSwitches();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    ApplySnapshot();
    SaveSwitches();
}

SoundList* AudioManager::AudioSoundList() const { return m_delegate ? m_delegate->GetAudioSoundList() : nullptr; }

void AudioManager::ApplySnapshot() {
    if (!m_delegate) return;
    std::shared_ptr<engine::AudioMixerSnapshot> snapshot =
        m_musicEnabled ? (m_sfxEnabled ? m_delegate->GetAllSnapshot() : m_delegate->GetMusicSnapshot())
                       : (m_sfxEnabled ? m_delegate->GetSFXSnapshot() : m_delegate->GetNoneSnapshot());
    // A transition time of 0 switches at once; a missing snapshot leaves the mixer as it was.
    if (snapshot) snapshot->TransitionTo(0.0f);
}

void AudioManager::SaveSwitches() {
    VTCore::Vostel::SetBool(KEY_MUSIC_ENABLED, m_musicEnabled);
    VTCore::Vostel::SetBool(KEY_SFX_ENABLED, m_sfxEnabled);
}

void AudioManager::PlayAtOrigin(const AudioClipReference& clipRef, float volume) {
    if (auto clip = clipRef.clip()) engine::AudioSource::PlayClipAtPoint(clip, engine::Vector3::zero(), volume);
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, int delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    // A channel in range whose object is gone also yields null here, and the sound then falls
    // through to the origin.
    if (AudioChannel* c = InRange(channel) ? m_channels[static_cast<size_t>(channel)].get() : nullptr) {
        c->Play(clipRef, delay, force, looping, std::move(callback), pitch);
        return;
    }
    PlayAtOrigin(clipRef, clipRef.volume);
}

// The default channel of -1 is never in range, so a call that names no channel plays at the
// origin.
void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch) {
    if (AudioChannel* c = InRange(channel) ? m_channels[static_cast<size_t>(channel)].get() : nullptr) {
        c->PlayOneShot(clip, volume, pitch);
        return;
    }
    // No channel multiplies in the clip's own volume on this path, so it is done here: clip volume
    // 0.5 at volume 0.8 plays at 0.4.
    PlayAtOrigin(clip, clip.volume * volume);
}

void AudioManager::Stop(int channel) {
    if (AudioChannel* c = InRange(channel) ? m_channels[static_cast<size_t>(channel)].get() : nullptr) c->Stop();
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    AudioChannel* c = GetChannel(channel);
    if (!c) return;
    if (time <= 0.0f) {
        // Writes to the source, not to the channel's base volume.
        if (auto* source = c->GetAudioSource()) source->SetVolume(volume);
        return;
    }
    c->FadeSourceVolume(volume, time);
}

AudioChannel* AudioManager::GetChannel(int channel) const {
    if (!InRange(channel)) {
        engine::Debug::LogError("Audio channel " + std::to_string(channel) + " does not exist (" +
                                std::to_string(channelCount()) + " channels)");
        return nullptr;
    }
    // Can still be null, without a log entry, when the channel's object is gone, so callers check
    // the result either way.
    return m_channels[static_cast<size_t>(channel)].get();
}

engine::AudioSource* AudioManager::GetAudioSourceForChannel(int channel) const {
    AudioChannel* c = GetChannel(channel);
    return c ? c->GetAudioSource() : nullptr;
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* c = GetChannel(channel)) c->SetLooping(looping);
}

}  // namespace VTAudio
