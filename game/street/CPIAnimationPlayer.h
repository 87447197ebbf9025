#pragma once
// Holds a staged promotional scene frozen until a finger is down: while it is, the animations
// under the roots ramp up to full speed, the timelines run and the videos play; when it is lifted
// they ramp down to a stop and the videos pause, so whoever records sets the pace by touch. The
// timelines are frozen through the global time scale (they run on scaled time), once they have
// been started. After the staged level completes, touches change nothing.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/VideoPlayer.h"
#include "kit/input/TouchArea.h"

namespace engine {
class GameObject;
}

class CPIAnimationPlayer : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void Play(float t);
    void Stop(float t);

    // Scene settings, for stages built in code (before the object is activated).
    void SetGameObjects(std::vector<engine::Ref<engine::GameObject>> roots) { m_gameObjects = std::move(roots); }
    void SetPlayStopTime(float t) { m_playStopTime = t; }

    bool enabled() const { return m_enabled; }
    bool playing() const { return m_playing; }
    const std::vector<engine::Ref<engine::Animator>>& animators() const { return m_animators; }
    const std::vector<engine::Ref<engine::PlayableDirector>>& directors() const { return m_directors; }
    const std::vector<engine::Ref<engine::VideoPlayer>>& videos() const { return m_videos; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_gameObjects", m_gameObjects);
        v.Field("m_playStopTime", m_playStopTime);
    }

private:
    void TouchArea_Input(VTGameplay::TouchArea::PressType press);
    void CPICompletedEvent_CPILevelComplete();
    // Blends a value from `from` to `to` over `t` real seconds; never cancelled.
    engine::Routine RampAnimator(engine::Ref<engine::Animator> animator, float from, float to, float t);
    engine::Routine RampTimeScale(float from, float to, float t);

    std::vector<engine::Ref<engine::GameObject>> m_gameObjects;      // roots whose content is controlled
    float m_playStopTime = 0.0f;                                     // seconds of every ramp
    std::vector<engine::Ref<engine::Animator>> m_animators;          // every animation player under the roots
    std::vector<engine::Ref<engine::PlayableDirector>> m_directors;  // every timeline player under the roots
    std::vector<engine::Ref<engine::VideoPlayer>> m_videos;          // every video player under the roots
    bool m_enabled = true;                                           // touches start and stop the content
    bool m_playing = false;                                          // the content has been started once
};
