/*
 * Appends each submitted block to one growing vector, counting two floats per frame.
 */
#include "engine/audio/CaptureAudioSink.h"

#include <cstddef>

namespace engine {

void CaptureAudioSink::Submit(const float* stereo, int frames) {
    if (frames > 0) m_samples.insert(m_samples.end(), stereo, stereo + static_cast<size_t>(frames) * 2);
}

}  // namespace engine
