/*
 * Drives one audio source for plays, one-shots and volume fades. Init must come first because it
 * adds the source; until then the playing calls return without effect. Play and FadeSourceVolume
 * start routines that nothing here cancels, so each one acts on the source or callback it finds
 * when it wakes.
 */
#include "services/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace VTAudio {

void AudioChannel::Init(std::shared_ptr<engine::AudioMixerGroup> mixerGroup) {
    m_audioMixerGroup = std::move(mixerGroup);
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(m_audioMixerGroup);
    m_audioSource = source;
}

void AudioChannel::Play(const AudioClipReference& clip, int delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    std::shared_ptr<engine::AudioClip> asset = clip.clip();
    engine::AudioSource* source = m_audioSource.get();
    if (!asset || !source) return;
    // A refused Play leaves the current callback in place and drops the new one uncalled.
    if (source->isPlaying() && !force) return;
    source->SetClip(asset);
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    // Clip volume 0.5 with base volume 0.8 gives 0.4. This overwrites whatever level a fade left
    // on the source.
    source->SetVolume(clip.volume * m_baseVolume);
    source->SetLoop(looping);
    StartRoutine(CallbackAfter(asset->length()));
    source->Play(static_cast<uint64_t>(std::max(delay, 0)));
}

engine::Routine AudioChannel::CallbackAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Whatever callback is current now: a newer Play may have replaced it.
    auto callback = m_callback;
    // The local copy keeps the function alive if it calls Play on this channel and so replaces
    // m_callback while running.
    if (callback) callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch) {
    std::shared_ptr<engine::AudioClip> asset = clip.clip();
    engine::AudioSource* source = m_audioSource.get();
    if (!asset || !source) return;
    source->PlayOneShot(asset, clip.volume * volume);
    source->SetPitch(pitch);
}

void AudioChannel::Stop() {
    if (auto* source = m_audioSource.get()) source->Stop();
}

void AudioChannel::SetLooping(bool looping) {
    if (auto* source = m_audioSource.get()) source->SetLoop(looping);
}

void AudioChannel::FadeSourceVolume(float volume, float time) { StartRoutine(Fade(volume, time)); }

// Moves the volume linearly from its level when the routine starts. From 1 to 0 over 2 seconds,
// 0.5 seconds in gives 1 + (0 - 1) * 0.25 = 0.75.
engine::Routine AudioChannel::Fade(float target, float time) {
    engine::AudioSource* source = m_audioSource.get();
    if (!source) co_return;
    float start = source->volume();
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        // The source is looked up again after every wait, since it may have gone in the meantime.
        if (auto* s = m_audioSource.get())
            s->SetVolume(start + (target - start) * std::clamp(elapsed / time, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // Ends exactly on the target. With a time of 0 or less the loop, and its division, is skipped
    // and this is the only write.
    if (auto* s = m_audioSource.get()) s->SetVolume(target);
}

}  // namespace VTAudio

ENGINE_REGISTER_COMPONENT(VTAudio::AudioChannel)
