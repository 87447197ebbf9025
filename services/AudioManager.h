#pragma once
// Sound effects and music on numbered channels: one channel object per group of the game's
// mixer (0 master, 1 music, 2 effects). The music and effects switches pick one of four mixer
// snapshots and are kept in the save store (bucket "Audio"); they never refuse a Play.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "services/AudioClipReference.h"
#include "services/AudioSoundList.h"

namespace engine {
class AudioSource;
}

namespace VTAudio {

class AudioChannel;
using SoundList = AudioSoundList;

class AudioManager {
public:
    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;
    static constexpr const char* KEY_MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* KEY_SFX_ENABLED = "SFX_ENABLED";

    // The scene's audio settings (AudioInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<engine::AudioMixer> GetAudioMixer() = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetAllSnapshot() = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetNoneSnapshot() = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetMusicSnapshot() = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetSFXSnapshot() = 0;
        virtual SoundList* GetAudioSoundList() = 0;
    };

    // Creates a channel per mixer group, reads the switches and applies the snapshot. Without a
    // delegate no channel exists.
    void Initialise(IDelegate* del);

    bool MusicEnabled() const { return m_musicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);
    // Null without a delegate.
    SoundList* AudioSoundList() const;

    // On a channel in range: the channel's Play. Any other number: a one-shot at the world origin
    // (delay, looping, callback and pitch ignored).
    void Play(const AudioClipReference& clipRef, int channel = 0, int delay = 0, bool force = true,
              bool looping = false, std::function<void()> callback = nullptr, float pitch = 1.0f);
    void PlayOneShot(const AudioClipReference& clip, int channel = -1, float volume = 1.0f, float pitch = 1.0f);
    // Stops the channel's source (its pending end callback still fires); out of range: nothing.
    void Stop(int channel = 0);
    // `time` <= 0 sets the source volume at once, else fades it over `time` seconds. The
    // channel's base volume stays, so the next Play replaces this volume.
    void SetChannelVolumeInTime(int channel, float volume, float time);

    int channelCount() const { return static_cast<int>(m_channels.size()); }
    // Out of range is a caller's error: logged, null.
    AudioChannel* GetChannel(int channel = 0) const;
    engine::AudioSource* GetAudioSourceForChannel(int channel) const;
    void SetLooping(int channel, bool looping);

private:
    void ApplySnapshot();
    void SaveSwitches();
    bool InRange(int channel) const { return channel >= 0 && channel < channelCount(); }
    static void PlayAtOrigin(const AudioClipReference& clipRef, float volume);

    IDelegate* m_delegate = nullptr;                    // the scene's audio settings
    std::vector<engine::Ref<AudioChannel>> m_channels;  // index = channel number
    float m_musicPausePosition = 0.0f;                  // kept, not used
    bool m_sfxEnabled = true;                           // effects switch
    bool m_musicEnabled = true;                         // music switch
    int m_oneShotIndex = 0;                             // kept, not used
};

}  // namespace VTAudio
