#pragma once
// One channel of the audio manager: an audio source on its own object, routed to one mixer group.
#include <functional>
#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/AudioClipReference.h"
#include "services/BaseBehaviour.h"

namespace engine {
class AudioSource;
}

namespace VTAudio {

class AudioChannel : public VTCore::Utils::BaseBehaviour {
public:
    // Adds the channel's audio source and routes it to `mixerGroup`.
    void Init(std::shared_ptr<engine::AudioMixerGroup> mixerGroup);

    // Plays the clip at clip volume x base volume; nothing without a clip, and nothing while the
    // source plays unless `force`. `callback` runs when the clip's length has elapsed (the
    // callback current at that moment: a later Play can have replaced it). `delay` is in output
    // samples.
    void Play(const AudioClipReference& clip, int delay, bool force, bool looping, std::function<void()> callback,
              float pitch);
    // Fires the clip over what plays at clip volume x `volume`; the pitch stays for what follows.
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    // Fades the source volume to `volume` over `time` seconds; fades run side by side.
    void FadeSourceVolume(float volume, float time);

    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    void SetLooping(bool looping);
    engine::AudioSource* GetAudioSource() const { return m_audioSource.get(); }
    const std::shared_ptr<engine::AudioMixerGroup>& GetAudioMixerGroup() const { return m_audioMixerGroup; }
    bool GetChannelPaused() const { return m_channelPaused; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_baseVolume", m_baseVolume);
    }

private:
    engine::Routine CallbackAfter(float seconds);
    engine::Routine Fade(float target, float time);

    float m_baseVolume = 1.0f;                                   // multiplies every clip's volume in Play
    engine::Ref<engine::AudioSource> m_audioSource;              // added to this object by Init
    std::function<void()> m_callback;                            // runs when the current clip's length has elapsed
    std::shared_ptr<engine::AudioMixerGroup> m_audioMixerGroup;  // where the source outputs
    bool m_channelPaused = false;                                // kept, not used
    engine::RoutineHandle m_pauseFn;                             // kept, not used
};

}  // namespace VTAudio
