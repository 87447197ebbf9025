#pragma once
// The state graph an Animator runs: float parameters, and layers of named states, each playing a
// clip at a speed that an optional parameter multiplies, with a default state and transitions
// taken on exit time. Immutable once handed to an animator; load from *.controller.json
// (docs/ANIMATION.md) or build in code.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        int nameHash = 0;           // Animator::StringToHash(name)
        float defaultFloat = 0.0f;  // value a new animator starts with
    };
    // Leaves the state by itself once its normalised time reaches `exitTime`.
    struct Transition {
        int destination = -1;        // state index in the same layer
        float exitTime = 1.0f;       // normalised time of the source state
        float duration = 0.0f;       // cross-fade length: normalised to the source state, or seconds
        bool fixedDuration = false;  // `duration` is in seconds
        float offset = 0.0f;         // normalised time the destination starts at
    };
    struct State {
        std::string name;
        int nameHash = 0;                     // of the short name
        int fullPathHash = 0;                 // of "Layer.State"
        std::shared_ptr<AnimationClip> clip;  // none = holds the pose, one second long
        float speed = 1.0f;                   // playback speed, 1 = as authored, negative = backwards
        std::string speedParameter;           // float parameter multiplying `speed`; "" = none
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;  // layer 0 always counts as 1
        int defaultState = 0;        // index into `states`
        std::vector<State> states;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : m_name(std::move(name)) {}

    // Loads a controller by path: absolute, or relative to the animation asset root, with or
    // without ".controller.json". Cached. A broken file logs one error naming it and gives an
    // empty controller, never null.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    // Clips named by path load relative to the asset root; clips may also be written inline.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& sourceName);

    // Building in code. Indices are returned; names must be unique within their list.
    int AddParameter(const std::string& name, float defaultValue = 0.0f);
    int AddLayer(const std::string& name, float defaultWeight = 1.0f);
    int AddState(int layer, const std::string& name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f,
                 const std::string& speedParameter = "");
    void SetDefaultState(int layer, int state);
    void AddTransition(int layer, int from, int to, float exitTime, float duration, bool fixedDuration = false,
                       float offset = 0.0f);

    const std::string& name() const { return m_name; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<Layer>& layers() const { return m_layers; }
    int FindLayer(const std::string& name) const;
    // -1 when the layer has no state with that short-name or full-path hash.
    int FindState(int layer, int hash) const;
    int FindParameter(int nameHash) const;
    bool empty() const { return m_layers.empty(); }

private:
    std::string m_name;
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

}  // namespace engine
