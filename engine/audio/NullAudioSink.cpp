#include "engine/audio/NullAudioSink.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

int NullAudioSink::FramesWanted(double seconds) {
    // A long stall (loading, a debugger) is not worth mixing minutes of sound for.
    seconds = std::clamp(seconds, 0.0, 2.0);
    m_carry += seconds * AudioSystem::kOutputRate;
    double frames = std::floor(m_carry + 1e-6);
    m_carry = std::max(0.0, m_carry - frames);
    return static_cast<int>(frames);
}

}  // namespace engine
