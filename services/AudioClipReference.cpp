/*
 * Resolves a reference to its clip: one set in code wins over the path, whose load is cached.
 */
#include "services/AudioClipReference.h"

#include "engine/audio/AudioClip.h"

namespace VTAudio {

std::shared_ptr<engine::AudioClip> AudioClipReference::clip() const {
    if (m_setInCode) return m_clip;
    if (audioClip.empty()) return nullptr;
    // The path is recorded even if loading fails, so a failure is not retried until the path
    // changes.
    if (m_resolvedPath != audioClip) {
        m_resolvedPath = audioClip;
        m_clip = engine::AudioClip::Load(audioClip);
    }
    return m_clip;
}

void AudioClipReference::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    m_clip = std::move(clip);
    m_setInCode = true;
}

}  // namespace VTAudio
