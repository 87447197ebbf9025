#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Problems {
    std::string first;
    int count = 0;
    void Add(const std::string& what) {
        if (count++ == 0) first = what;
    }
};

bool ReadFloat(const nlohmann::json& j, const char* key, float& out, Problems& problems, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        problems.Add(where + ": \"" + key + "\" must be a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out, Problems& problems,
                const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        problems.Add(where + ": \"" + key + "\" must be a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

int FindStateByName(const AnimatorController::Layer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int AnimatorController::AddParameter(const std::string& name, float defaultValue) {
    int hash = Animator::StringToHash(name);
    if (int existing = FindParameter(hash); existing >= 0) return existing;
    m_parameters.push_back({name, hash, defaultValue});
    return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddLayer(const std::string& name, float defaultWeight) {
    m_layers.push_back({name, defaultWeight, 0, {}});
    return static_cast<int>(m_layers.size()) - 1;
}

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
    s.fullPathHash = Animator::StringToHash(l.name + "." + name);
    s.clip = std::move(clip);
    s.speed = speed;
    s.speedParameter = speedParameter;
    l.states.push_back(std::move(s));
    return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    Layer& l = m_layers[static_cast<size_t>(layer)];
    if (state >= 0 && state < static_cast<int>(l.states.size())) l.defaultState = state;
}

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

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    std::string file = AnimationAssets::Resolve(path, ".controller.json");
    if (auto cached = AnimationAssets::CachedController(file)) return cached;
    nlohmann::json json;
    std::string error;
    std::shared_ptr<AnimatorController> controller;
    if (!AnimationAssets::ReadJson(file, json, error)) {
        Debug::LogError("AnimatorController " + error);
        controller = std::make_shared<AnimatorController>(path);
    } else {
        controller = FromJson(json, file);
    }
    AnimationAssets::CacheController(file, controller);
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const std::string& sourceName) {
    auto controller = std::make_shared<AnimatorController>(sourceName);
    if (!json.is_object()) {
        Debug::LogError("AnimatorController '" + sourceName + "': the document is not a JSON object");
        return controller;
    }
    Problems problems;
    ReadString(json, "name", controller->m_name, problems, "name");

    if (auto params = json.find("parameters"); params != json.end()) {
        if (!params->is_array()) problems.Add("\"parameters\" must be an array");
        for (size_t i = 0; params->is_array() && i < params->size(); ++i) {
            const nlohmann::json& p = (*params)[i];
            std::string where = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                problems.Add(where + " needs a \"name\"");
                continue;
            }
            std::string type = "float";
            ReadString(p, "type", type, problems, where);
            if (type != "float") {
                problems.Add(where + ": only float parameters exist, not '" + type + "'");
                continue;
            }
            float value = 0.0f;
            ReadFloat(p, "default", value, problems, where);
            controller->AddParameter(p["name"].get<std::string>(), value);
        }
    }

    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) {
        problems.Add("\"layers\" must be an array");
    } else {
        for (size_t li = 0; li < layers->size(); ++li) {
            const nlohmann::json& lj = (*layers)[li];
            std::string where = "layers[" + std::to_string(li) + "]";
            if (!lj.is_object()) {
                problems.Add(where + " is not an object");
                continue;
            }
            std::string layerName = "Layer " + std::to_string(li);
            ReadString(lj, "name", layerName, problems, where);
            float weight = 1.0f;
            ReadFloat(lj, "weight", weight, problems, where);
            std::string layerSpeedParameter;
            ReadString(lj, "speedParameter", layerSpeedParameter, problems, where);
            int layer = controller->AddLayer(layerName, weight);

            auto states = lj.find("states");
            if (states == lj.end() || !states->is_array()) {
                problems.Add(where + ": \"states\" must be an array");
                continue;
            }
            for (size_t si = 0; si < states->size(); ++si) {
                const nlohmann::json& sj = (*states)[si];
                std::string sw = where + ".states[" + std::to_string(si) + "]";
                if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
                    problems.Add(sw + " needs a \"name\"");
                    continue;
                }
                std::shared_ptr<AnimationClip> clip;
                if (auto c = sj.find("clip"); c != sj.end() && !c->is_null()) {
                    if (c->is_string())
                        clip = AnimationClip::Load(c->get<std::string>());
                    else if (c->is_object())
                        clip = AnimationClip::FromJson(*c, sourceName + " " + sw + ".clip");
                    else
                        problems.Add(sw + ": \"clip\" must be a path or an inline clip");
                }
                float speed = 1.0f;
                ReadFloat(sj, "speed", speed, problems, sw);
                std::string speedParameter = layerSpeedParameter;
                ReadString(sj, "speedParameter", speedParameter, problems, sw);
                if (!speedParameter.empty() && controller->FindParameter(Animator::StringToHash(speedParameter)) < 0) {
                    problems.Add(sw + ": speed parameter '" + speedParameter + "' is not declared");
                    speedParameter.clear();
                }
                std::string stateName = sj["name"].get<std::string>();
                if (FindStateByName(controller->m_layers[static_cast<size_t>(layer)], stateName) >= 0) {
                    problems.Add(sw + ": a second state named '" + stateName + "'");
                    continue;
                }
                controller->AddState(layer, stateName, std::move(clip), speed, speedParameter);
            }

            Layer& built = controller->m_layers[static_cast<size_t>(layer)];
            std::string defaultState;
            if (ReadString(lj, "defaultState", defaultState, problems, where) && !defaultState.empty()) {
                int index = FindStateByName(built, defaultState);
                if (index < 0)
                    problems.Add(where + ": default state '" + defaultState + "' does not exist");
                else
                    built.defaultState = index;
            }

            if (auto transitions = lj.find("transitions"); transitions != lj.end()) {
                if (!transitions->is_array()) problems.Add(where + ": \"transitions\" must be an array");
                for (size_t ti = 0; transitions->is_array() && ti < transitions->size(); ++ti) {
                    const nlohmann::json& tj = (*transitions)[ti];
                    std::string tw = where + ".transitions[" + std::to_string(ti) + "]";
                    std::string from, to;
                    if (!tj.is_object() || !ReadString(tj, "from", from, problems, tw) ||
                        !ReadString(tj, "to", to, problems, tw)) {
                        if (!tj.is_object()) problems.Add(tw + " is not an object");
                        continue;
                    }
                    int f = FindStateByName(built, from);
                    int t = FindStateByName(built, to);
                    if (f < 0 || t < 0) {
                        problems.Add(tw + ": no state '" + (f < 0 ? from : to) + "' in layer '" + built.name + "'");
                        continue;
                    }
                    float exitTime = 1.0f, duration = 0.0f, offset = 0.0f;
                    bool fixed = false;
                    ReadFloat(tj, "exitTime", exitTime, problems, tw);
                    ReadFloat(tj, "duration", duration, problems, tw);
                    ReadFloat(tj, "offset", offset, problems, tw);
                    if (auto fx = tj.find("fixedDuration"); fx != tj.end()) {
                        if (fx->is_boolean())
                            fixed = fx->get<bool>();
                        else
                            problems.Add(tw + ": \"fixedDuration\" must be true or false");
                    }
                    controller->AddTransition(layer, f, t, exitTime, duration, fixed, offset);
                }
            }
        }
    }
    if (problems.count > 0) {
        std::string more = problems.count > 1 ? " (and " + std::to_string(problems.count - 1) + " more problems)" : "";
        Debug::LogError("AnimatorController '" + sourceName + "': " + problems.first + more);
    }
    return controller;
}

}  // namespace engine
