/*
 * Collects the animators, timelines and videos under the roots once, in Awake, and turns each
 * touch into ramps run as routines. Animators are slowed through their own speed, timelines
 * through the global time scale, and videos are switched without a ramp. m_playing is set by the
 * first Play and stays set after Stop: it tells whether the timelines still have to be started or
 * only the time scale has to be brought back.
 */
#include "game/street/CPIAnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/street/CPICompletedEvent.h"

using namespace engine;
using VTGameplay::TouchArea;

ENGINE_REGISTER_COMPONENT(CPIAnimationPlayer)

void CPIAnimationPlayer::Awake() {
    TouchArea::Input.Add(this, &CPIAnimationPlayer::TouchArea_Input);
    CPICompletedEvent::CPILevelComplete.Add(this, &CPIAnimationPlayer::CPICompletedEvent_CPILevelComplete);
    for (const Ref<GameObject>& root : m_gameObjects) {
        if (!root) continue;
        for (Animator* a : root->GetComponentsInChildren<Animator>()) m_animators.emplace_back(a);
        for (PlayableDirector* d : root->GetComponentsInChildren<PlayableDirector>()) m_directors.emplace_back(d);
        for (VideoPlayer* v : root->GetComponentsInChildren<VideoPlayer>()) m_videos.emplace_back(v);
    }
    Stop(0.0f);
    // m_playing is still false, so the Stop above leaves the time scale alone; this sets normal
    // speed whatever value was in force before.
    Time::SetTimeScale(1.0f);
}

void CPIAnimationPlayer::OnDestroy() {
    TouchArea::Input.Remove(this, &CPIAnimationPlayer::TouchArea_Input);
    CPICompletedEvent::CPILevelComplete.Remove(this, &CPIAnimationPlayer::CPICompletedEvent_CPILevelComplete);
}

void CPIAnimationPlayer::TouchArea_Input(TouchArea::PressType press) {
    if (!m_enabled) return;
    if (press == TouchArea::PressType::DOWN)
        Play(m_playStopTime);
    else
        Stop(m_playStopTime);
}

// Only touches are cut off: content that is running keeps running, and a ramp under way still
// finishes.
void CPIAnimationPlayer::CPICompletedEvent_CPILevelComplete() { m_enabled = false; }

void CPIAnimationPlayer::Play(float t) {
    for (const Ref<Animator>& a : m_animators) StartRoutine(RampAnimator(a, 0.0f, 1.0f, t));
    if (!m_playing) {
        for (const Ref<PlayableDirector>& d : m_directors)
            if (d) d->Play();
    } else if (!m_directors.empty()) {
        // Without timelines the global time scale is never ramped, so the rest of the game keeps
        // its speed.
        StartRoutine(RampTimeScale(0.0f, 1.0f, t));
    }
    for (const Ref<VideoPlayer>& v : m_videos)
        if (v) v->Play();
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float t) {
    for (const Ref<Animator>& a : m_animators) StartRoutine(RampAnimator(a, 1.0f, 0.0f, t));
    if (m_playing && !m_directors.empty()) StartRoutine(RampTimeScale(1.0f, 0.0f, t));
    for (const Ref<VideoPlayer>& v : m_videos)
        if (v) v->Pause();
}

Routine CPIAnimationPlayer::RampAnimator(Ref<Animator> animator, float from, float to, float t) {
    for (float timer = 0.0f;;) {
        // Checked on every pass, since the animator may be destroyed while the ramp waits for a
        // frame.
        if (!animator) co_return;
        // With t = 0 this fails at once, which avoids the division and goes straight to the final
        // speed.
        if (timer < t) {
            // From 1 to 0 over 0.5 s, a timer of 0.125 gives a speed of 0.75.
            animator->SetSpeed(from + (to - from) * timer / t);
            timer += Time::unscaledDeltaTime();
            co_await NextFrame();
        } else {
            animator->SetSpeed(to);
            co_return;
        }
    }
}

Routine CPIAnimationPlayer::RampTimeScale(float from, float to, float t) {
    for (float timer = 0.0f;;) {
        if (timer < t) {
            Time::SetTimeScale(from + (to - from) * timer / t);
            // Scaled time would shrink along with the scale, and a ramp down to 0 would stall
            // before its end.
            timer += Time::unscaledDeltaTime();
            co_await NextFrame();
        } else {
            Time::SetTimeScale(to);
            co_return;
        }
    }
}
