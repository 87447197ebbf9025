#pragma once
// The facade's way to the audio manager.
#include <functional>
#include <memory>

#include "services/AudioClipReference.h"

namespace VTAudio {
class AudioManager;
struct AudioSoundList;
}  // namespace VTAudio

namespace VTCore {

class AudioAccess {
public:
    // Owns the manager for the run.
    explicit AudioAccess(std::unique_ptr<VTAudio::AudioManager> manager);
    ~AudioAccess();

    void PlaySFX(const VTAudio::AudioClipReference& clipRef, int delay = 0, bool force = true, bool looping = false,
                 std::function<void()> callback = nullptr, int channel = 2, float pitch = 1.0f);
    void PlayMusic(const VTAudio::AudioClipReference& clipRef, int delay = 0, bool force = true, bool looping = false,
                   std::function<void()> callback = nullptr, int channel = 1, float pitch = 1.0f);
    void PlayOneShotSFX(const VTAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                        float pitch = 1.0f);
    void SetChannelVolume(int channel, float volume);
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void Stop(int channel);
    // Null without a manager or sound list.
    const VTAudio::AudioSoundList* AudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    VTAudio::AudioManager* manager() const { return m_manager.get(); }

private:
    std::unique_ptr<VTAudio::AudioManager> m_manager;  // the audio service; may be null
};

}  // namespace VTCore
