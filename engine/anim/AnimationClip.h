#pragma once
// A clip: keyframe curves on properties of the animated object and its children, found by child
// path, plus named events at key times. Clips are immutable assets shared between animators; load
// them from *.anim.json files (docs/ANIMATION.md) or build them in code.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/ActionArg.h"

namespace engine {

// The properties a clip can animate. Vector properties take one curve per component.
enum class AnimatedProperty : unsigned char { LocalPosition, LocalEulerAngles, LocalScale, Active, Color };

class AnimationClip {
public:
    struct Curve {
        std::string path;  // child path from the animated object; "" = itself
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        int component = 0;  // x y z (0..2), or r g b a (0..3); 0 for Active
        AnimationCurve curve;
    };
    // An event calls the action `functionName` on the components of the animated object when
    // playback crosses `time`, either way.
    struct Event {
        float time = 0.0f;         // seconds into the clip
        std::string functionName;  // action name listed in a component's Reflect visitor
        ActionArg argument;        // handed to the action (int, float, string or bool; none by default)
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : m_name(std::move(name)) {}

    // Loads a clip by path: absolute, or relative to the animation asset root (assets/Resources by
    // default), with or without the ".anim.json" extension. Cached by resolved path. A file that is
    // missing or malformed logs one error naming it and gives an empty clip, never null.
    static std::shared_ptr<AnimationClip> Load(const std::string& path);
    // Builds a clip from parsed JSON. Problems log one error naming `sourceName`; what could be
    // read is kept (a document that is not a clip at all gives an empty clip).
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& sourceName);
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& json, const std::string& sourceName);

    // Adds or replaces the curve of one property component, e.g. SetCurve("Arm", "localPosition.x", c).
    // False (with an error) for a property name this engine does not animate.
    bool SetCurve(const std::string& path, const std::string& propertyName, AnimationCurve curve);
    void AddEvent(Event event);
    void AddEvent(float time, std::string functionName, ActionArg argument = {});
    void ClearCurves() { m_curves.clear(); }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Seconds. Unless set, the time of the last key or event.
    float length() const { return m_length >= 0.0f ? m_length : m_derivedLength; }
    void SetLength(float seconds) { m_length = seconds; }
    bool isLooping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }
    bool empty() const { return m_curves.empty() && m_events.empty(); }

    const std::vector<Curve>& curves() const { return m_curves; }
    // Sorted by time.
    const std::vector<Event>& events() const { return m_events; }

    // "localPosition.x" -> (LocalPosition, 0), "color.a" -> (Color, 3), "active" -> (Active, 0).
    static bool ParseProperty(const std::string& name, AnimatedProperty& property, int& component);
    static std::string PropertyName(AnimatedProperty property, int component);

private:
    void UpdateDerivedLength();

    std::string m_name;            // shown in logs; the file name unless the file sets "name"
    float m_length = -1.0f;        // seconds; negative = derived from keys and events
    float m_derivedLength = 0.0f;  // last key or event time, seconds
    bool m_loop = false;           // wraps around at the end instead of holding the last pose
    std::vector<Curve> m_curves;
    std::vector<Event> m_events;
};

}  // namespace engine
