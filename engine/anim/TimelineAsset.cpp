/*
 * Builds timelines from JSON or from code and shares the loaded ones through a cache. Load
 * resolves the path, and on a cache miss reads the file and passes it to FromJson, which feeds
 * each track through the same Add methods that code uses. Those methods stretch the duration and
 * keep signals in time order. FromJson skips a track it cannot use and carries on with the rest,
 * gathering the problems into one log line.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<TimelineAsset>>& Cache() {
    // Created on first call, so it is usable even during static initialisation. The map is itself
    // an owner, so a loaded timeline stays alive until ClearCache.
    static std::map<std::string, std::shared_ptr<TimelineAsset>> c;
    return c;
}

bool ReadArg(const nlohmann::json& j, ActionArg& out) {
    // Null counts as readable and leaves `out` as the caller made it.
    if (j.is_null()) return true;
    if (j.is_boolean())
        out = ActionArg::Bool(j.get<bool>());
    else if (j.is_number_integer())
        out = ActionArg::Int(j.get<int>());
    else if (j.is_number())
        out = ActionArg::Float(j.get<float>());
    else if (j.is_string())
        out = ActionArg::String(j.get<std::string>());
    else
        return false;
    return true;
}

float Number(const nlohmann::json& j, const char* key, float fallback, std::vector<std::string>& problems) {
    // A missing key quietly gives the fallback, while a value of the wrong type gives it and is
    // recorded. Indexing a const object needs the key to exist, so this test comes first.
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        problems.push_back(std::string("\"") + key + "\" is not a number");
        return fallback;
    }
    return j[key].get<float>();
}

}  // namespace

void TimelineAsset::AddAnimationTrack(std::shared_ptr<AnimationClip> clip, float start) {
    // An empty clip stands in for null because PlayableDirector dereferences each track's clip
    // unchecked.
    if (!clip) clip = std::make_shared<AnimationClip>();
    // Has to precede the push, which moves `clip` away. A 2 second clip starting at 1 stretches
    // the duration to at least 3.
    Extend(start + clip->length());
    m_animation.push_back({std::move(clip), start});
}

void TimelineAsset::AddActivationTrack(std::string path, float start, float end) {
    Extend(end);
    m_activation.push_back({std::move(path), start, end});
}

void TimelineAsset::AddSignal(float time, std::string functionName, ActionArg argument) {
    Extend(time);
    Signal s{time, std::move(functionName), std::move(argument)};
    // upper_bound lands after equal times, so signals sharing a time fire in the order they were
    // added.
    auto at = std::upper_bound(m_signals.begin(), m_signals.end(), s.time,
                               [](float t, const Signal& other) { return t < other.time; });
    m_signals.insert(at, std::move(s));
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, const std::string& sourceName) {
    auto t = std::make_shared<TimelineAsset>();
    std::vector<std::string> problems;
    if (!json.is_object()) {
        Debug::LogError(sourceName + ": a timeline is a JSON object");
        return t;
    }
    t->m_name = json.value("name", sourceName);
    if (json.contains("duration")) {
        t->m_duration = Number(json, "duration", 0.0f, problems);
        // Set before the tracks are added, because Extend then leaves the duration alone: with a
        // duration of 5, a track ending at 8 does not lengthen it.
        t->m_durationSet = true;
    }
    std::string wrap =
        json.contains("wrapMode") && json["wrapMode"].is_string() ? json["wrapMode"].get<std::string>() : "hold";
    if (wrap == "loop")
        t->m_wrapMode = WrapMode::Loop;
    else if (wrap == "none")
        t->m_wrapMode = WrapMode::None;
    else if (wrap != "hold")
        problems.push_back("unknown wrapMode \"" + wrap + "\"");

    // A named value lets `tracks` refer to either operand without copying the JSON.
    const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& tracks = json.contains("tracks") ? json["tracks"] : empty;
    if (!tracks.is_array()) problems.push_back("\"tracks\" is not a list");
    // The is_array test guards the loop because a JSON object also has a size, but indexing it by
    // number throws.
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
        const nlohmann::json& tr = tracks[i];
        std::string where = "track " + std::to_string(i);
        if (!tr.is_object() || !tr.contains("type") || !tr["type"].is_string()) {
            problems.push_back(where + " has no \"type\"");
            continue;
        }
        std::string type = tr["type"].get<std::string>();
        if (type == "animation") {
            std::shared_ptr<AnimationClip> clip;
            // A string is a path to a clip file and an object is a clip written inline. The inline
            // one is given the track's position as its source name, such as "file track 2".
            if (tr.contains("clip") && tr["clip"].is_string())
                clip = AnimationClip::Load(tr["clip"].get<std::string>());
            else if (tr.contains("clip") && tr["clip"].is_object())
                clip = AnimationClip::FromJson(tr["clip"], sourceName + " " + where);
            else {
                problems.push_back(where + " has no clip");
                continue;
            }
            t->AddAnimationTrack(clip, Number(tr, "start", 0.0f, problems));
        } else if (type == "activation") {
            std::string path = tr.contains("path") && tr["path"].is_string() ? tr["path"].get<std::string>() : "";
            if (path.empty()) {
                problems.push_back(where + " has no \"path\"");
                continue;
            }
            t->AddActivationTrack(path, Number(tr, "start", 0.0f, problems), Number(tr, "end", 0.0f, problems));
        } else if (type == "signal") {
            ActionArg arg;
            if (!tr.contains("function") || !tr["function"].is_string()) {
                problems.push_back(where + " has no \"function\"");
                continue;
            }
            // An unreadable argument is reported, but the signal is still added with a default
            // one.
            if (tr.contains("arg") && !ReadArg(tr["arg"], arg)) problems.push_back(where + ": unreadable \"arg\"");
            t->AddSignal(Number(tr, "time", 0.0f, problems), tr["function"].get<std::string>(), arg);
        } else {
            problems.push_back(where + " has the unknown type \"" + type + "\"");
        }
    }
    if (!problems.empty()) {
        std::string msg = sourceName + ": " + problems.front();
        // Three problems log the first one followed by "(and 2 more)".
        if (problems.size() > 1) msg += " (and " + std::to_string(problems.size() - 1) + " more)";
        Debug::LogError(msg);
    }
    return t;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& path) {
    std::string file = AnimationAssets::Resolve(path, ".timeline.json");
    // Keyed by the resolved file, so different spellings that resolve alike share one timeline.
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    nlohmann::json json;
    std::string error;
    std::shared_ptr<TimelineAsset> t;
    if (!AnimationAssets::ReadJson(file, json, error)) {
        Debug::LogError("TimelineAsset: " + error);
        t = std::make_shared<TimelineAsset>();
    } else {
        t = FromJson(json, file);
    }
    // Failures are cached as well, so a broken file is not read or logged again until ClearCache.
    cache[file] = t;
    return t;
}

// Directors that hold a timeline keep it through their own shared_ptr; a later Load builds a
// separate object.
void TimelineAsset::ClearCache() { Cache().clear(); }

}  // namespace engine
