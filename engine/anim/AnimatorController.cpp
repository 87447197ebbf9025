/*
 * Builds an AnimatorController's parameters, layers, states and transitions, either from JSON or
 * through direct calls. A JSON load has two stages: the record types take in the document and
 * check its names, emptying entries that can't be used, and FromJson then passes what survives to
 * the same Add methods that code can call. The document refers to states by name and the built
 * controller by index, so a layer's states must be added before its default state and transitions
 * are resolved. Load puts a cache in front of this, keyed by the resolved file, and returns a
 * controller even when the file can't be read.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"

namespace engine {

namespace {

// A state's clip: a path relative to the asset root, an inline clip, or none (absent or null).
struct ClipSource {
    std::string path;
    // Kept as raw JSON and parsed only in Load. When set it wins over `path`.
    std::optional<Json> inlineClip;

    // Null is accepted and leaves both members unset, so Load yields no clip. A number, boolean or
    // array is reported and refused.
    bool ReadJson(JsonReader& r, const Json& j) {
        if (j.is_string()) return r.ReadString(j, path);
        if (j.is_object()) {
            inlineClip = j;
            return true;
        }
        if (!j.is_null()) r.Error("\"clip\" must be a path or an inline clip");
        return j.is_null();
    }
    // `name` names an inline clip in its messages.
    std::shared_ptr<AnimationClip> Load(const std::string& name) const {
        if (inlineClip) return AnimationClip::FromJson(*inlineClip, name);
        return path.empty() ? nullptr : AnimationClip::Load(path);
    }
};

struct ParameterRecord {
    // Optional so that AfterRead can tell a missing key from an empty string; only the missing key
    // is an error.
    std::optional<std::string> name;
    std::string type = "float";  // the only kind there is
    float defaultValue = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("default", defaultValue);
    }
    void AfterRead(JsonReader& r) {
        if (!name) r.Error("a parameter needs a \"name\"");
        if (type != "float") r.Error("only float parameters exist, not '" + type + "'");
    }
};

struct StateRecord {
    std::optional<std::string> name;  // unique in its layer
    ClipSource clip;
    float speed = 1.0f;
    // An explicit "" differs from an absent key: it opts the state out of the layer's speed
    // parameter instead of inheriting it.
    std::optional<std::string> speedParameter;  // absent: the layer's

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
        v.Field("speedParameter", speedParameter);
    }
    void AfterRead(JsonReader& r) {
        if (!name) r.Error("a state needs a \"name\"");
    }
};

// A transition giving only `from` and `to` gets exit time 1 with zero duration and offset. Both
// ends are names until FromJson turns them into state indexes.
struct TransitionRecord {
    std::optional<std::string> from;
    std::optional<std::string> to;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool fixedDuration = false;
    float offset = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
        v.Field("fixedDuration", fixedDuration);
        v.Field("offset", offset);
    }
    void AfterRead(JsonReader& r) {
        if (!from || !to) r.Error("a transition needs \"from\" and \"to\" states");
    }
};

// Unusable states and transitions are emptied in place, not erased, so a position in these vectors
// still matches the entry's index in the document, which the error paths rely on.
struct LayerRecord {
    std::optional<std::string> name;  // absent: "Layer <index>"
    float weight = 1.0f;
    std::string speedParameter;  // for the states that name none
    std::vector<std::optional<StateRecord>> states;
    std::string defaultState;  // "": the first
    std::vector<std::optional<TransitionRecord>> transitions;

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("weight", weight);
        v.Field("speedParameter", speedParameter);
        v.Field("states", states);
        v.Field("defaultState", defaultState);
        v.Field("transitions", transitions);
    }
    bool read = false;  // the file's entry was an object

    // Layers are held directly rather than as optionals, so the outcome is recorded in `read` for
    // FromJson to skip entries that failed. A missing "states" key is reported but leaves `read`
    // true.
    bool ReadJson(JsonReader& r, const Json& j) {
        read = detail::ReadFields(r, j, *this);
        if (read && !j.contains("states")) r.Error("a layer needs a \"states\" array");
        return read;
    }
    // Names within the layer: no two states alike, the default and every transition's ends exist.
    void AfterRead(JsonReader& r) {
        std::vector<std::string> names;
        for (size_t i = 0; i < states.size(); ++i) {
            auto& s = states[i];
            // Testing the slot is enough before dereferencing the name: this relies on a state
            // without a name having been left empty by the reader.
            if (!s) continue;
            // The first state of a name wins. For names A, B, A the third slot is emptied and
            // `names` ends up as A, B.
            if (std::find(names.begin(), names.end(), *s->name) != names.end()) {
                r.ErrorAt(r.path() + "/states/" + std::to_string(i), "a second state named '" + *s->name + "'");
                s.reset();
                continue;
            }
            names.push_back(*s->name);
        }
        // Used only once every state's name has been collected, so a transition may refer to
        // states in any order. A name whose only state was dropped counts as unknown.
        auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
        if (!defaultState.empty() && !known(defaultState)) {
            r.ErrorAt(r.path() + "/defaultState", "default state '" + defaultState + "' does not exist");
            // An empty name makes FromJson leave the layer's default at index 0.
            defaultState.clear();
        }
        for (size_t i = 0; i < transitions.size(); ++i) {
            auto& t = transitions[i];
            if (!t || (known(*t->from) && known(*t->to))) continue;
            // Only one name is reported per transition: `to` when `from` is known, otherwise
            // `from`, even if both are unknown.
            r.ErrorAt(r.path() + "/transitions/" + std::to_string(i),
                      "no state '" + (known(*t->from) ? *t->to : *t->from) + "' in this layer");
            t.reset();
        }
    }
};

struct ControllerRecord {
    std::optional<std::string> name;
    std::vector<std::optional<ParameterRecord>> parameters;
    std::vector<LayerRecord> layers;

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("parameters", parameters);
        v.Field("layers", layers);
    }
    bool ReadJson(JsonReader& r, const Json& j) {
        if (!detail::ReadFields(r, j, *this)) return false;
        if (!j.contains("layers")) r.Error("\"layers\" must be an array");
        return true;
    }
    // Speed parameters must be declared; a state naming another plays at its plain speed.
    void AfterRead(JsonReader& r) {
        auto declared = [&](const std::string& n) {
            for (const auto& p : parameters)
                if (p && *p->name == n) return true;
            return false;
        };
        for (size_t li = 0; li < layers.size(); ++li) {
            LayerRecord& layer = layers[li];
            for (size_t si = 0; si < layer.states.size(); ++si) {
                auto& s = layer.states[si];
                if (!s) continue;
                // The same fallback as in FromJson, so the name checked here is the one the state
                // will be built with.
                std::string parameter = s->speedParameter.value_or(layer.speedParameter);
                if (parameter.empty() || declared(parameter)) continue;
                r.ErrorAt("/layers/" + std::to_string(li) + "/states/" + std::to_string(si),
                          "speed parameter '" + parameter + "' is not declared");
                // Set to "" rather than reset: a reset would fall back to the layer's parameter,
                // which may be the very name that was just rejected.
                s->speedParameter = "";
            }
        }
    }
};

int FindStateByName(const AnimatorController::Layer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Parameters are identified by hash. Adding "x" with default 1 and then "x" with default 2 returns
// the same index both times and keeps the default of 1.
int AnimatorController::AddParameter(const std::string& name, float defaultValue) {
    int hash = Animator::StringToHash(name);
    if (int existing = FindParameter(hash); existing >= 0) return existing;
    m_parameters.push_back({name, hash, defaultValue});
    return static_cast<int>(m_parameters.size()) - 1;
}

// The default state starts at index 0, before any state exists, so the first state added becomes
// the default unless another is chosen. Layer names aren't checked for duplicates; FindLayer
// returns the first match.
int AnimatorController::AddLayer(const std::string& name, float defaultWeight) {
    m_layers.push_back({name, defaultWeight, 0, {}});
    return static_cast<int>(m_layers.size()) - 1;
}

// Returns the state's index in its layer, or -1 for a bad layer. A repeated name is logged and
// returns the existing state's index, with the new clip and speed settings ignored.
int AnimatorController::AddState(int layer, const std::string& name, std::shared_ptr<AnimationClip> clip, float speed,
                                 const std::string& speedParameter) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
        Debug::LogError("AnimatorController '" + m_name + "': no layer " + std::to_string(layer));
        return -1;
    }
    Layer& l = m_layers[static_cast<size_t>(layer)];
    if (int existing = FindStateByName(l, name); existing >= 0) {
        Debug::LogError("AnimatorController '" + m_name + "': layer '" + l.name + "' already has a state '" + name +
                        "'");
        return existing;
    }
    State s;
    s.name = name;
    s.nameHash = Animator::StringToHash(name);
    // The layer-qualified form, such as "Base.Run" for state "Run" in layer "Base". FindState
    // accepts either hash.
    s.fullPathHash = Animator::StringToHash(l.name + "." + name);
    s.clip = std::move(clip);
    s.speed = speed;
    s.speedParameter = speedParameter;
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

// Out-of-range indexes are ignored without a message, so the state must already have been added.
void AnimatorController::SetDefaultState(int layer, int state) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    Layer& l = m_layers[static_cast<size_t>(layer)];
    if (state >= 0 && state < static_cast<int>(l.states.size())) l.defaultState = state;
}

// The transition is stored with its source state and holds only the target's index. Both states
// must exist first; a bad index, including a lookup's -1, drops the transition silently. `from`
// and `to` may be the same state.
void AnimatorController::AddTransition(int layer, int from, int to, float exitTime, float duration, bool fixedDuration,
                                       float offset) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    Layer& l = m_layers[static_cast<size_t>(layer)];
    int n = static_cast<int>(l.states.size());
    if (from < 0 || from >= n || to < 0 || to >= n) return;
    l.states[static_cast<size_t>(from)].transitions.push_back({to, exitTime, duration, fixedDuration, offset});
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// The first state matching either hash is returned, in the order the states were added.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return -1;
    const auto& states = m_layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Never returns null. The cached object is shared by its users, so changing it through the Add
// methods affects them all.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    std::string file = AnimationAssets::Resolve(path, ".controller.json");
    if (auto cached = AnimationAssets::CachedController(file)) return cached;
    nlohmann::json json;
    std::string error;
    bool read = AnimationAssets::ReadJson(file, json, error);
    if (!read) Debug::LogError("AnimatorController " + error);
    // A file that can't be read gives an empty controller named after `path`. It is handed to the
    // cache like a good one.
    auto controller = read ? FromJson(json, file) : std::make_shared<AnimatorController>(path);
    AnimationAssets::CacheController(file, controller);
    return controller;
}

// Problems in the document don't stop the build: they are gathered while reading and logged at the
// end, and the usable entries still form a controller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const std::string& sourceName) {
    ControllerRecord record;
    std::vector<std::string> problems;
    JsonUtility::ReadAsset(Json(json), record, problems, "AnimatorController '" + sourceName + "'");
    auto controller = std::make_shared<AnimatorController>(record.name.value_or(sourceName));
    for (const auto& p : record.parameters)
        if (p) controller->AddParameter(*p->name, p->defaultValue);
    for (size_t li = 0; li < record.layers.size(); ++li) {
        const LayerRecord& l = record.layers[li];
        if (!l.read) continue;
        // The fallback name uses the document's index, which can differ from the built one. If
        // layers[0] is skipped, an unnamed layers[1] becomes layer 0 but is called "Layer 1".
        int layer = controller->AddLayer(l.name.value_or("Layer " + std::to_string(li)), l.weight);
        for (size_t si = 0; si < l.states.size(); ++si) {
            const auto& s = l.states[si];
            if (!s) continue;
            // Names an inline clip by its place in the document, such as "a.json
            // layers[0].states[2].clip".
            std::string where = sourceName + " layers[" + std::to_string(li) + "].states[" + std::to_string(si) + "]";
            controller->AddState(layer, *s->name, s->clip.Load(where + ".clip"), s->speed,
                                 s->speedParameter.value_or(l.speedParameter));
        }
        Layer& built = controller->m_layers[static_cast<size_t>(layer)];
        // Looked up by name in the built layer because dropped states shift the indexes: with
        // states[0] dropped, the document's states[1] is built as state 0.
        if (!l.defaultState.empty()) built.defaultState = FindStateByName(built, l.defaultState);
        for (const auto& t : l.transitions)
            if (t)
                controller->AddTransition(layer, FindStateByName(built, *t->from), FindStateByName(built, *t->to),
                                          t->exitTime, t->duration, t->fixedDuration, t->offset);
    }
    JsonUtility::LogProblems(problems);
    return controller;
}

}  // namespace engine
