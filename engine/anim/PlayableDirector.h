#pragma once
// Plays a TimelineAsset on its object: started by Play (or on creation with m_playOnAwake), it
// advances with the scaled frame time, so the global time scale slows or freezes it. Pause holds
// the pose, Stop rewinds to the start and puts every animated property back to its rest value.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Behaviour.h"

namespace engine {

class PlayableDirector : public Behaviour {
public:
    enum class PlayState { Stopped = 0, Playing = 1, Paused = 2 };
    enum class UpdateMode { GameTime = 0, UnscaledGameTime = 1 };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    // Moves the playhead (seconds) and applies the pose there; signals between are not called.
    void SetTime(double seconds);
    double time() const { return m_time; }
    double duration() const;
    PlayState state() const { return m_state; }

    std::shared_ptr<TimelineAsset> playableAsset();
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }
    void SetUpdateMode(UpdateMode m) { m_timeUpdateMode = m; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_timeline", m_timeline);
        v.Field("m_playOnAwake", m_playOnAwake);
        v.Field("m_timeUpdateMode", m_timeUpdateMode);
        v.Field("m_initialTime", m_initialTime);
        v.Action("Play", &PlayableDirector::Play);
        v.Action("Pause", &PlayableDirector::Pause);
        v.Action("Stop", &PlayableDirector::Stop);
    }

private:
    void Bind();
    void Evaluate();
    void FireSignals(double from, double to);

    std::string m_timeline;      // asset path of the timeline
    bool m_playOnAwake = false;  // start playing on creation
    UpdateMode m_timeUpdateMode = UpdateMode::GameTime;
    double m_initialTime = 0.0;              // seconds where Play starts from a stop
    std::shared_ptr<TimelineAsset> m_asset;  // loaded from m_timeline or set in code
    std::string m_loadedPath;                // m_timeline when m_asset was loaded
    AnimationBindings m_bindings;            // the animation tracks' targets
    bool m_bound = false;
    std::vector<float> m_pose;  // one value per bound channel
    double m_time = 0.0;        // the playhead, seconds
    PlayState m_state = PlayState::Stopped;
};

}  // namespace engine
