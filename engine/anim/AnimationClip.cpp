#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

struct PropertyInfo {
    const char* name;
    AnimatedProperty property;
    int components;
    const char* suffixes;
};

constexpr PropertyInfo kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, 3, "xyz"},
    {"localEulerAngles", AnimatedProperty::LocalEulerAngles, 3, "xyz"},
    {"localScale", AnimatedProperty::LocalScale, 3, "xyz"},
    {"active", AnimatedProperty::Active, 1, ""},
    {"color", AnimatedProperty::Color, 4, "rgba"},
};

const PropertyInfo* FindProperty(const std::string& base) {
    for (const auto& p : kProperties)
        if (base == p.name) return &p;
    return nullptr;
}

const PropertyInfo& InfoOf(AnimatedProperty property) {
    for (const auto& p : kProperties)
        if (p.property == property) return p;
    return kProperties[0];
}

// Collects the problems of one file so that it logs a single line.
struct Problems {
    std::string first;
    int count = 0;
    void Add(const std::string& what) {
        if (count++ == 0) first = what;
    }
};

// "localPosition": [[t, [x, y, z]], ...] spread over one curve per component.
bool ReadVectorCurve(const nlohmann::json& entry, const PropertyInfo& info, std::vector<AnimationCurve>& out,
                     std::string& error) {
    const nlohmann::json& keys = entry["keys"];
    std::vector<nlohmann::json> split(static_cast<size_t>(info.components), nlohmann::json::array());
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_array() ||
            k[1].size() != static_cast<size_t>(info.components)) {
            error = "key " + std::to_string(i) + " of '" + info.name + "' must be [time, [" +
                    std::to_string(info.components) + " numbers]]";
            return false;
        }
        for (int c = 0; c < info.components; ++c) {
            if (!k[1][static_cast<size_t>(c)].is_number()) {
                error = "key " + std::to_string(i) + " of '" + info.name + "' has a value that is not a number";
                return false;
            }
            split[static_cast<size_t>(c)].push_back(nlohmann::json::array({k[0], k[1][static_cast<size_t>(c)]}));
        }
    }
    for (int c = 0; c < info.components; ++c) {
        nlohmann::json one = entry;
        one["keys"] = split[static_cast<size_t>(c)];
        AnimationCurve curve;
        if (!AnimationCurve::FromJson(one, curve, error)) return false;
        out.push_back(std::move(curve));
    }
    return true;
}

bool ReadArgument(const nlohmann::json& e, ActionArg& arg, std::string& error) {
    auto it = e.find("arg");
    if (it == e.end() || it->is_null()) return true;
    if (it->is_boolean())
        arg = ActionArg::Bool(it->get<bool>());
    else if (it->is_number_integer())
        arg = ActionArg::Int(it->get<int>());
    else if (it->is_number())
        arg = ActionArg::Float(it->get<float>());
    else if (it->is_string())
        arg = ActionArg::String(it->get<std::string>());
    else {
        error = "\"arg\" must be a number, a string or a boolean";
        return false;
    }
    return true;
}

}  // namespace

bool AnimationClip::ParseProperty(const std::string& name, AnimatedProperty& property, int& component) {
    auto dot = name.find('.');
    const PropertyInfo* info = FindProperty(name.substr(0, dot));
    if (!info) return false;
    if (info->components == 1) {
        if (dot != std::string::npos) return false;
        property = info->property;
        component = 0;
        return true;
    }
    if (dot == std::string::npos || dot + 2 != name.size()) return false;
    const char* at = std::strchr(info->suffixes, name[dot + 1]);
    if (!at || !*at) return false;
    property = info->property;
    component = static_cast<int>(at - info->suffixes);
    return true;
}

std::string AnimationClip::PropertyName(AnimatedProperty property, int component) {
    const PropertyInfo& info = InfoOf(property);
    if (info.components == 1) return info.name;
    return std::string(info.name) + "." + info.suffixes[std::clamp(component, 0, info.components - 1)];
}

bool AnimationClip::SetCurve(const std::string& path, const std::string& propertyName, AnimationCurve curve) {
    AnimatedProperty property;
    int component = 0;
    if (!ParseProperty(propertyName, property, component)) {
        Debug::LogError("AnimationClip '" + m_name + "': cannot animate property '" + propertyName + "'");
        return false;
    }
    for (auto& c : m_curves)
        if (c.path == path && c.property == property && c.component == component) {
            c.curve = std::move(curve);
            UpdateDerivedLength();
            return true;
        }
    m_curves.push_back({path, property, component, std::move(curve)});
    UpdateDerivedLength();
    return true;
}

void AnimationClip::AddEvent(Event event) {
    auto it = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const Event& e) { return t < e.time; });
    m_events.insert(it, std::move(event));
    UpdateDerivedLength();
}

void AnimationClip::AddEvent(float time, std::string functionName, ActionArg argument) {
    AddEvent(Event{time, std::move(functionName), std::move(argument)});
}

void AnimationClip::UpdateDerivedLength() {
    float end = 0.0f;
    for (const auto& c : m_curves) end = std::max(end, c.curve.endTime());
    for (const auto& e : m_events) end = std::max(end, e.time);
    m_derivedLength = end;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    std::string file = AnimationAssets::Resolve(path, ".anim.json");
    if (auto cached = AnimationAssets::CachedClip(file)) return cached;
    nlohmann::json json;
    std::string error;
    std::shared_ptr<AnimationClip> clip;
    if (!AnimationAssets::ReadJson(file, json, error)) {
        Debug::LogError("AnimationClip " + error);
        clip = std::make_shared<AnimationClip>(path);
    } else {
        clip = FromJson(json, file);
    }
    if (clip->m_name.empty() || clip->m_name == file) {
        std::string stem = std::filesystem::path(file).filename().string();
        clip->m_name = stem.substr(0, stem.find('.'));
    }
    AnimationAssets::CacheClip(file, clip);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& sourceName) {
    auto clip = std::make_shared<AnimationClip>(sourceName);
    Problems problems;
    if (!json.is_object()) {
        Debug::LogError("AnimationClip '" + sourceName + "': the document is not a JSON object");
        return clip;
    }
    if (auto n = json.find("name"); n != json.end()) {
        if (n->is_string())
            clip->m_name = n->get<std::string>();
        else
            problems.Add("\"name\" must be a string");
    }
    if (auto l = json.find("length"); l != json.end()) {
        if (l->is_number() && std::isfinite(l->get<float>()) && l->get<float>() >= 0.0f)
            clip->m_length = l->get<float>();
        else
            problems.Add("\"length\" must be a number of seconds, zero or more");
    }
    if (auto l = json.find("loop"); l != json.end()) {
        if (l->is_boolean())
            clip->m_loop = l->get<bool>();
        else
            problems.Add("\"loop\" must be true or false");
    }

    if (auto curves = json.find("curves"); curves != json.end()) {
        if (!curves->is_array()) problems.Add("\"curves\" must be an array");
        for (size_t i = 0; curves->is_array() && i < curves->size(); ++i) {
            const nlohmann::json& entry = (*curves)[i];
            std::string where = "curves[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("property") || !entry["property"].is_string()) {
                problems.Add(where + " needs a \"property\" string");
                continue;
            }
            std::string path;
            if (auto p = entry.find("path"); p != entry.end()) {
                if (!p->is_string()) {
                    problems.Add(where + ": \"path\" must be a string");
                    continue;
                }
                path = p->get<std::string>();
            }
            std::string propertyName = entry["property"].get<std::string>();
            std::string error;
            const PropertyInfo* whole = FindProperty(propertyName);
            if (whole && whole->components > 1) {
                std::vector<AnimationCurve> parts;
                if (!entry.contains("keys") || !entry["keys"].is_array()) {
                    problems.Add(where + " needs a \"keys\" array");
                } else if (!ReadVectorCurve(entry, *whole, parts, error)) {
                    problems.Add(where + ": " + error);
                } else {
                    for (int c = 0; c < whole->components; ++c)
                        clip->m_curves.push_back({path, whole->property, c, std::move(parts[static_cast<size_t>(c)])});
                }
                continue;
            }
            AnimatedProperty property;
            int component = 0;
            if (!ParseProperty(propertyName, property, component)) {
                problems.Add(where + ": cannot animate property '" + propertyName + "'");
                continue;
            }
            AnimationCurve curve;
            if (!AnimationCurve::FromJson(entry, curve, error)) {
                problems.Add(where + ": " + error);
                continue;
            }
            clip->m_curves.push_back({path, property, component, std::move(curve)});
        }
    }

    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) problems.Add("\"events\" must be an array");
        for (size_t i = 0; events->is_array() && i < events->size(); ++i) {
            const nlohmann::json& e = (*events)[i];
            std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string() || e["function"].get<std::string>().empty()) {
                problems.Add(where + " needs a numeric \"time\" and a \"function\" name");
                continue;
            }
            Event event;
            event.time = e["time"].get<float>();
            event.functionName = e["function"].get<std::string>();
            std::string error;
            if (!std::isfinite(event.time) || !ReadArgument(e, event.argument, error)) {
                problems.Add(where + ": " + (error.empty() ? "\"time\" is not finite" : error));
                continue;
            }
            clip->AddEvent(std::move(event));
        }
    }
    clip->UpdateDerivedLength();
    if (problems.count > 0) {
        std::string more = problems.count > 1 ? " (and " + std::to_string(problems.count - 1) + " more problems)" : "";
        Debug::LogError("AnimationClip '" + sourceName + "': " + problems.first + more);
    }
    return clip;
}

}  // namespace engine
