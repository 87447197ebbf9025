#include "kit/motion/Pattern.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "kit/motion/PatternMovement.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::Pattern)

namespace VTGameplay {

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* m : GetComponents<PatternMovement>()) m_movements.emplace_back(m);
}

void Pattern::Start() {
    if (m_playOnStart) PlayNext();
}

PatternMovement* Pattern::CurrentMovement() const {
    if (m_current < 0 || m_current >= static_cast<int>(m_movements.size())) return nullptr;
    return m_movements[static_cast<size_t>(m_current)].get();
}

void Pattern::Advance() {
    const int count = static_cast<int>(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (!m_backWards && m_current >= count) {
        if (m_pingpong) {
            // The last movement plays again, backwards.
            m_backWards = true;
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    } else if (m_backWards && m_current < 0) {
        m_current = 0;
        m_backWards = false;
    }
}

void Pattern::PlayNext() {
    Advance();
    Play();
}

void Pattern::Play() {
    bool anyDuration = false;
    for (const auto& m : m_movements) anyDuration = anyDuration || (m && m->Duration() > 0.0f);
    // Skipping covers whole movements; without one that takes time it would never stop.
    if (!anyDuration) {
        engine::Debug::LogError("Pattern on '" + name() + "' needs a movement with a positive duration");
        return;
    }
    // Skips are taken in a loop, not by recursion, so a long offset cannot exhaust the stack.
    while (true) {
        PatternMovement* m = CurrentMovement();
        if (!m) {
            Advance();
            continue;
        }
        float t = m_timeOffset;
        const float duration = m->Duration();
        if (t < 0.0f) {
            // A zero-length movement cannot absorb a negative offset: start from its beginning.
            m_timeOffset = duration > 0.0f ? t + duration : 0.0f;
            m_current -= 1;
            Advance();
            continue;
        }
        if (t >= duration) {
            m_timeOffset = t - duration;
            Advance();
            continue;
        }
        auto next = [this](float leftOver) {
            m_timeOffset = leftOver;
            PlayNext();
            if (PatternMovement* started = CurrentMovement()) started->m_carriedFrame = engine::Time::frameCount();
        };
        if (m_backWards)
            m->PlayBackwards(next, t, m_speedMultiplier);
        else
            m->Play(next, t, m_speedMultiplier);
        return;
    }
}

void Pattern::StopPattern() {
    if (PatternMovement* m = CurrentMovement()) m->Stop(false);
}

}  // namespace VTGameplay
