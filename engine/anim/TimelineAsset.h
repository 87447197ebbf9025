#pragma once
// An authored sequence: tracks laid out on one time line and played by a PlayableDirector on its
// object. Animation tracks play a clip (curves on the director's object and its children) from a
// start time, holding the clip's last pose after it; activation tracks show a child between two
// times; signal tracks call an action on the director's object when playback crosses their time.
// Loaded from *.timeline.json (docs/ANIMATION.md); immutable and shared once loaded.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ActionArg.h"

namespace engine {

class TimelineAsset {
public:
    enum class WrapMode { Hold = 0, Loop = 1, None = 2 };

    struct AnimationTrack {
        std::shared_ptr<AnimationClip> clip;  // never null
        float start = 0.0f;                   // seconds on the time line
    };
    struct ActivationTrack {
        std::string path;  // child of the director's object; "" = none (the director's own object is never switched)
        float start = 0.0f, end = 0.0f;  // active while start <= time < end
    };
    struct Signal {
        float time = 0.0f;
        std::string functionName;  // action listed in a component's Reflect visitor
        ActionArg argument;
    };

    // By path (absolute or under the animation asset root, ".timeline.json" may be left out),
    // cached. A missing or malformed file logs one error naming it and gives an empty timeline.
    static std::shared_ptr<TimelineAsset> Load(const std::string& path);
    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& json, const std::string& sourceName);
    static void ClearCache();

    const std::string& name() const { return m_name; }
    // Seconds; unless the file sets it, the end of the last track or signal.
    float duration() const { return m_duration; }
    WrapMode wrapMode() const { return m_wrapMode; }
    const std::vector<AnimationTrack>& animationTracks() const { return m_animation; }
    const std::vector<ActivationTrack>& activationTracks() const { return m_activation; }
    // Sorted by time.
    const std::vector<Signal>& signals() const { return m_signals; }

    void AddAnimationTrack(std::shared_ptr<AnimationClip> clip, float start);
    void AddActivationTrack(std::string path, float start, float end);
    void AddSignal(float time, std::string functionName, ActionArg argument = {});
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }

private:
    void Extend(float end) {
        if (end > m_duration && !m_durationSet) m_duration = end;
    }

    std::string m_name;
    float m_duration = 0.0f;
    bool m_durationSet = false;  // the file gave "duration"
    WrapMode m_wrapMode = WrapMode::Hold;
    std::vector<AnimationTrack> m_animation;
    std::vector<ActivationTrack> m_activation;
    std::vector<Signal> m_signals;
};

}  // namespace engine
