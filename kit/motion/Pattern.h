#pragma once
// Plays the PatternMovements of its object one after another, optionally ping-ponging through
// the list. The time a movement runs past its end carries into the next, so the sequence keeps
// exact time.
#include <vector>

#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class PatternMovement;

class Pattern : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void Start() override;

    void PlayPattern() { PlayNext(); }
    // Steps to the next movement (or the previous one going backwards) and plays it.
    void PlayNext();
    // Plays the current movement, skipping whole movements while the time offset covers them.
    void Play();
    // Stops the current movement where it is.
    void StopPattern();

    int current() const { return m_current; }
    bool backwards() const { return m_backWards; }
    float timeOffset() const { return m_timeOffset; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    void SetPingpong(bool v) { m_pingpong = v; }
    void SetSpeedMultiplier(float v) { m_speedMultiplier = v; }
    void SetPlayOnStart(bool v) { m_playOnStart = v; }
    const std::vector<engine::Ref<PatternMovement>>& movements() const { return m_movements; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_speedMultiplier", m_speedMultiplier);
        v.Field("m_timeOffset", m_timeOffset);
        v.Field("m_pingpong", m_pingpong);
        v.Field("m_playOnStart", m_playOnStart);
    }

private:
    void Advance();
    PatternMovement* CurrentMovement() const;

    std::vector<engine::Ref<PatternMovement>> m_movements;  // this object's movements, in component order
    int m_current = -1;                                     // index of the playing movement
    bool m_backWards = false;                               // walking the list backwards (ping-pong)
    float m_speedMultiplier = 1.0f;                         // passed to every movement
    float m_timeOffset = 0.0f;                              // seconds: start offset, then the carried left-over
    bool m_pingpong = false;                                // walk back down the list after its end
    bool m_playOnStart = true;                              // start on first activation
};

}  // namespace VTGameplay
