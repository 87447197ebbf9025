#pragma once
// A named sound of the sound list: a clip asset (may be missing) and its volume.
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace VTAudio {

struct AudioClipReference {
    std::string audioClip;  // clip asset path under the audio root ("" = no clip)
    float volume = 1.0f;    // 0..1, multiplies the channel's base volume

    AudioClipReference() = default;
    AudioClipReference(std::string path, float vol = 1.0f) : audioClip(std::move(path)), volume(vol) {}

    // The clip, loaded on first use (null when there is none or it cannot be loaded).
    std::shared_ptr<engine::AudioClip> clip() const;
    // A clip made in code instead of a path.
    void SetClip(std::shared_ptr<engine::AudioClip> clip);
    bool hasClip() const { return clip() != nullptr; }

    template <class V>
    void Reflect(V& v) {
        v.Field("audioClip", audioClip);
        v.Field("volume", volume);
    }

private:
    mutable std::shared_ptr<engine::AudioClip> m_clip;  // resolved clip
    mutable std::string m_resolvedPath;                 // path m_clip was loaded from
    bool m_setInCode = false;                           // m_clip given by SetClip
};

}  // namespace VTAudio
