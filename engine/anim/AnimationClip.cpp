/*
 * Turns clip JSON into curves and events and keeps both ready for playback. Load resolves a path,
 * consults the cache and hands parsed JSON to FromJson, which fills a ClipRecord, gathers the
 * problems and then expands each entry into one curve per component. Property names go through a
 * single table in both directions, whether they come from JSON or from SetCurve. Events stay
 * sorted by time, and the derived length has to be refreshed after curves or events are added.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/CurveRecord.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"

namespace engine {

namespace {

// One row per animatable property. The position of a letter in suffixes is the component index, so
// its length has to equal components; a single-value property has an empty string there.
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
    // A value outside the table falls back to the first row, because callers take a reference and
    // cannot be given null.
    return kProperties[0];
}

// An event's argument: a number, a string, a boolean or null (no object references in files).
struct EventArgument {
    ActionArg value;

    bool ReadJson(JsonReader& r, const Json& j) {
        // Containers are turned away before ReadActionArg, so it sees scalars and null only.
        if (j.is_object() || j.is_array()) {
            r.Error("\"arg\" must be a number, a string or a boolean");
            return false;
        }
        return r.ReadActionArg(j, value);
    }
};

struct EventRecord {
    std::optional<float> time;  // seconds into the clip
    std::string function;       // action name
    EventArgument arg;

    template <class V>
    void Reflect(V& v) {
        v.Field("time", time);
        v.Field("function", function);
        v.Field("arg", arg);
    }
    // time is tested as an optional, not as a number, so an event at 0 seconds is accepted while a
    // missing time is an error.
    void AfterRead(JsonReader& r) {
        if (!time || function.empty()) r.Error("an event needs a numeric \"time\" and a \"function\" name");
    }
};

// One entry of "curves": a curve on a property component, or on a whole vector (a list of values
// per key, one curve per component).
struct CurveEntry : CurveRecord {
    std::string path;                                             // child path; "" = the animated object
    std::optional<std::string> property;                          // "localPosition.x", "color", "active", ...
    AnimatedProperty animated = AnimatedProperty::LocalPosition;  // from `property`, after reading
    int component = 0;                                            // the first one it drives
    int components = 1;                                           // how many it drives

    template <class V>
    void Reflect(V& v) {
        v.Field("path", path);
        v.Field("property", property);
        CurveRecord::Reflect(v);
    }
    bool ReadJson(JsonReader& r, const Json& j) {
        RequireKeys(r, j);
        return detail::ReadFields(r, j, *this);
    }
    void AfterRead(JsonReader& r) {
        CurveRecord::AfterRead(r);
        if (!property) {
            r.Error("a curve needs a \"property\" string");
            return;
        }
        const PropertyInfo* whole = FindProperty(*property);
        // "localPosition" gives component 0 and a count of 3. "color.a" is not a table name, so it
        // goes through ParseProperty and gives component 3 with a count of 1. "active" has a
        // single component and takes that second route too.
        if (whole && whole->components > 1) {
            animated = whole->property;
            components = whole->components;
        } else if (!AnimationClip::ParseProperty(*property, animated, component)) {
            r.Error("cannot animate property '" + *property + "'");
            return;
        }
        // How many values a key needs is known only once the property is resolved, so this check
        // comes last.
        CheckValues(r, components, "'" + *property + "'");
    }
};

struct ClipRecord {
    std::optional<std::string> name;
    std::optional<float> length;  // seconds, zero or more
    bool loop = false;
    std::vector<std::optional<CurveEntry>> curves;  // an entry that does not read is left out
    std::vector<std::optional<EventRecord>> events;

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("curves", curves);
        v.Field("events", events);
    }
    void AfterRead(JsonReader& r) {
        if (length && *length < 0.0f) {
            r.Error("\"length\" must be a number of seconds, zero or more");
            // A negative m_length in the clip means that the length is derived, so the bad value
            // is dropped and FromJson leaves that default in place.
            length.reset();
        }
    }
};

}  // namespace

bool AnimationClip::ParseProperty(const std::string& name, AnimatedProperty& property, int& component) {
    auto dot = name.find('.');
    // Without a dot, dot is npos and substr returns the whole name.
    const PropertyInfo* info = FindProperty(name.substr(0, dot));
    if (!info) return false;
    if (info->components == 1) {
        if (dot != std::string::npos) return false;
        property = info->property;
        component = 0;
        return true;
    }
    // Exactly one character must follow the dot: "color.a" has its dot at 5 and a size of 7, while
    // "color." and "color.rg" are refused.
    if (dot == std::string::npos || dot + 2 != name.size()) return false;
    const char* at = std::strchr(info->suffixes, name[dot + 1]);
    // strchr also finds the terminating zero, so a null character after the dot would match the
    // end of suffixes; the second test rejects that.
    if (!at || !*at) return false;
    property = info->property;
    component = static_cast<int>(at - info->suffixes);
    return true;
}

std::string AnimationClip::PropertyName(AnimatedProperty property, int component) {
    const PropertyInfo& info = InfoOf(property);
    if (info.components == 1) return info.name;
    // An out-of-range component is clamped to stay inside suffixes: (Color, 9) gives "color.a".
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
            // The match is replaced where it stands, so the order of m_curves does not change.
            c.curve = std::move(curve);
            UpdateDerivedLength();
            return true;
        }
    m_curves.push_back({path, property, component, std::move(curve)});
    UpdateDerivedLength();
    return true;
}

void AnimationClip::AddEvent(Event event) {
    // upper_bound puts a new event behind those with the same time, so equal times keep the order
    // in which they were added.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const Event& e) { return t < e.time; });
    m_events.insert(it, std::move(event));
    UpdateDerivedLength();
}

void AnimationClip::AddEvent(float time, std::string functionName, ActionArg argument) {
    AddEvent(Event{time, std::move(functionName), std::move(argument)});
}

void AnimationClip::UpdateDerivedLength() {
    // Starting from 0 keeps the derived length from going negative when every key lies before 0.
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
    bool read = AnimationAssets::ReadJson(file, json, error);
    if (!read) Debug::LogError("AnimationClip " + error);
    auto clip = read ? FromJson(json, file) : std::make_shared<AnimationClip>(path);
    // FromJson falls back to the source name, here the resolved path, which is then cut to its
    // file name up to the first dot: "Hero/walk.anim.json" becomes "walk".
    if (clip->m_name.empty() || clip->m_name == file) {
        std::string stem = std::filesystem::path(file).filename().string();
        clip->m_name = stem.substr(0, stem.find('.'));
    }
    // The empty clip made after a failed read is handed to the cache as well.
    AnimationAssets::CacheClip(file, clip);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& sourceName) {
    return FromJson(nlohmann::ordered_json(json), sourceName);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::ordered_json& json,
                                                       const std::string& sourceName) {
    ClipRecord record;
    std::vector<std::string> problems;
    JsonUtility::ReadAsset(json, record, problems, "AnimationClip '" + sourceName + "'");
    auto clip = std::make_shared<AnimationClip>(record.name.value_or(sourceName));
    if (record.length) clip->m_length = *record.length;
    clip->m_loop = record.loop;
    for (const auto& entry : record.curves) {
        if (!entry) continue;
        // A whole "color" entry yields four curves for components 0 to 3, each built from its own
        // column of the key values; "localPosition.y" yields one curve for component 1.
        for (int c = 0; c < entry->components; ++c)
            clip->m_curves.push_back(
                {entry->path, entry->animated, entry->component + c, entry->Build(static_cast<size_t>(c))});
    }
    for (const auto& e : record.events)
        if (e) clip->AddEvent(*e->time, e->function, e->arg.value);
    // The curves were pushed straight into m_curves, so without this call a clip with no events
    // would keep a derived length of 0.
    clip->UpdateDerivedLength();
    JsonUtility::LogProblems(problems);
    return clip;
}

}  // namespace engine
