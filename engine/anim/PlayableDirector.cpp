/*
 * Moves a playhead along a timeline, fires the signals it crosses and writes the resulting pose to
 * the object and its children. Update advances m_time, calls FireSignals for the stretch covered
 * and then Evaluate, which depends only on the playhead and the rest values, not on the previous
 * pose. Bind has to come before a pose is written, and m_bound is cleared whenever the asset
 * changes so that it runs again. The rest values held by the bindings are both the base of each
 * pose and what Stop restores.
 */
#include "engine/anim/PlayableDirector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PlayableDirector)

void PlayableDirector::Awake() {
    if (m_playOnAwake) Play();
}

void PlayableDirector::OnDestroy() { m_bindings.Clear(); }

std::shared_ptr<TimelineAsset> PlayableDirector::playableAsset() {
    // Loads on first use and again when the path differs from the one last loaded. An asset set in
    // code leaves m_timeline empty, so it is not replaced here.
    if (!m_timeline.empty() && (!m_asset || m_loadedPath != m_timeline)) {
        m_asset = TimelineAsset::Load(m_timeline);
        m_loadedPath = m_timeline;
        m_bound = false;
    }
    return m_asset;
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    m_asset = std::move(asset);
    // With the old path left in place, the next playableAsset call would load it over the asset
    // just given.
    m_timeline.clear();
    m_loadedPath.clear();
    m_bound = false;
}

double PlayableDirector::duration() const { return m_asset ? m_asset->duration() : 0.0; }

void PlayableDirector::Bind() {
    if (m_bound) return;
    m_bound = true;
    std::vector<const AnimationClip*> clips;
    // One clip per track, in track order, so that Evaluate can pass a track's index to ChannelsOf.
    if (m_asset)
        for (const auto& t : m_asset->animationTracks()) clips.push_back(t.clip.get());
    m_bindings.Bind(transform(), clips);
    m_pose.assign(static_cast<size_t>(m_bindings.channelCount()), 0.0f);
}

void PlayableDirector::Play() {
    if (!playableAsset()) return;
    // Resuming keeps the playhead where it was; only a start from Stopped goes back to
    // m_initialTime and fires the opening signals.
    if (m_state == PlayState::Paused) {
        m_state = PlayState::Playing;
        return;
    }
    if (m_state == PlayState::Playing) return;
    Bind();
    m_state = PlayState::Playing;
    m_time = m_initialTime;
    // Signals at the very start fire with the first pose.
    FireSignals(m_time - 1e-9, m_time);
    Evaluate();
}

void PlayableDirector::Pause() {
    if (m_state == PlayState::Playing) m_state = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (m_state == PlayState::Paused) m_state = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (m_state == PlayState::Stopped) return;
    m_state = PlayState::Stopped;
    m_time = m_initialTime;
    // Back to the rest pose: what the targets held before the timeline moved them.
    if (m_bound && m_bindings.channelCount() > 0) m_bindings.Apply(m_bindings.defaults().data());
}

// The play state is left alone, so a stopped director can be posed without starting it.
void PlayableDirector::SetTime(double seconds) {
    if (!playableAsset()) return;
    Bind();
    m_time = seconds;
    Evaluate();
}

void PlayableDirector::Update() {
    if (m_state != PlayState::Playing || !m_asset) return;
    double dt = m_timeUpdateMode == UpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    // A time scale of 0 ends the frame here, with no signals and no new pose.
    if (dt <= 0.0) return;
    double from = m_time, to = m_time + dt, length = m_asset->duration();
    switch (m_asset->wrapMode()) {
        case TimelineAsset::WrapMode::Hold:
            // Once the end is reached, from and to are both `length`, an empty stretch, so a
            // signal at the end does not repeat every frame.
            if (to > length) to = length;
            FireSignals(from, to);
            m_time = to;
            break;
        case TimelineAsset::WrapMode::None:
            FireSignals(from, to);
            if (to >= length) {
                m_time = length;
                // The pose at the end switches off activation tracks that end there; Stop then
                // restores the animated channels and rewinds.
                Evaluate();
                Stop();
                return;
            }
            m_time = to;
            break;
        case TimelineAsset::WrapMode::Loop:
            // A zero length would never reduce `to` in the lap loop, and fmod by 0 gives NaN.
            if (length <= 0.0) {
                m_time = 0.0;
                break;
            }
            // At most a few laps per frame, so a huge frame never spins here.
            for (int lap = 0; to >= length && lap < 4; ++lap) {
                // With length 2, from 1.5 and to 2.5, this fires the signals up to 2, then the
                // call after the loop fires those up to 0.5.
                FireSignals(from, length);
                from = 0.0;
                to -= length;
            }
            // Drops whole laps beyond the fourth without firing their signals: length 1 and to 6.5
            // leave 2.5 after four laps, which becomes 0.5.
            to = std::fmod(to, length);
            FireSignals(from, to);
            m_time = to;
            break;
    }
    // A signal may have stopped, paused or destroyed us.
    if (m_state != PlayState::Stopped) Evaluate();
}

void PlayableDirector::FireSignals(double from, double to) {
    if (!m_asset) return;
    // An action may swap this director's asset, so a local reference keeps the list being walked
    // alive.
    std::shared_ptr<TimelineAsset> keep = m_asset;
    Ref<GameObject> self(gameObject());
    for (const auto& s : keep->signals()) {
        // The start is excluded and the end included, so a signal on the border between two frames
        // fires in the first one only.
        if (s.time > from && s.time <= to) {
            InvokeAction(gameObject(), s.functionName, s.argument);
            if (!self || self->IsDestroying()) return;
        }
    }
}

void PlayableDirector::Evaluate() {
    if (!m_asset) return;
    Bind();
    const std::vector<float>& rest = m_bindings.defaults();
    float t = static_cast<float>(m_time);
    if (!m_pose.empty()) {
        // Starting from rest means channels no started track drives return to their rest value.
        // Where tracks share a channel, the later track wins.
        std::copy(rest.begin(), rest.end(), m_pose.begin());
        const auto& tracks = m_asset->animationTracks();
        for (size_t i = 0; i < tracks.size(); ++i) {
            float local = t - tracks[i].start;
            if (local < 0.0f) continue;  // not started: rest pose
            const AnimationClip& clip = *tracks[i].clip;
            float len = clip.length();
            // A 2 second looping clip started at 1 is sampled at 1 when the playhead is at 6: 6 -
            // 1 = 5, and 5 mod 2 = 1.
            if (clip.isLooping() && len > 0.0f) local = std::fmod(local, len);
            const std::vector<int>& channels = m_bindings.ChannelsOf(static_cast<int>(i));
            const auto& curves = clip.curves();
            for (size_t c = 0; c < curves.size() && c < channels.size(); ++c)
                if (channels[c] >= 0) m_pose[static_cast<size_t>(channels[c])] = curves[c].curve.Evaluate(local);
        }
        m_bindings.Apply(m_pose.data());
    }
    for (const auto& a : m_asset->activationTracks()) {
        if (Transform* child = transform()->Find(a.path)) {
            // A track from 1 to 3 is on at exactly 1 and off at exactly 3, so back-to-back tracks
            // do not overlap.
            bool on = t >= a.start && t < a.end;
            if (child->gameObject()->activeSelf() != on) child->gameObject()->SetActive(on);
        }
    }
}

}  // namespace engine
