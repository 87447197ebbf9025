#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"

namespace engine {

namespace {

std::vector<AudioMixer*>& LiveMixers() {
    // Never destroyed: mixers held by other statics (the asset cache) unregister during exit.
    static auto* mixers = new std::vector<AudioMixer*>();
    return *mixers;
}

std::unordered_map<std::string, std::shared_ptr<AudioMixer>>& MixerCache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioMixer>> cache;
    return cache;
}

constexpr float kSilentDb = -80.0f;

}  // namespace

// ---------------------------------------------------------------- groups and snapshots

float AudioMixerGroup::DbToGain(float db) {
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = m_gain;
    for (int p = m_parent; p >= 0; p = m_mixer->m_groups[static_cast<size_t>(p)]->m_parent)
        gain *= m_mixer->m_groups[static_cast<size_t>(p)]->m_gain;
    return gain;
}

void AudioMixerSnapshot::TransitionTo(float seconds) { m_mixer->TransitionToSnapshot(this, seconds); }

float AudioMixerSnapshot::GroupVolumeDb(int groupIndex) const {
    return groupIndex >= 0 && groupIndex < static_cast<int>(m_volumes.size())
               ? m_volumes[static_cast<size_t>(groupIndex)]
               : 0.0f;
}

void AudioMixerSnapshot::SetGroupVolumeDb(int groupIndex, float db) {
    if (groupIndex >= 0 && groupIndex < static_cast<int>(m_volumes.size()))
        m_volumes[static_cast<size_t>(groupIndex)] = db;
}

// ---------------------------------------------------------------- mixer

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, "Master", "Master", 0, -1)));
    m_snapshotVolumes.push_back(0.0f);
    LiveMixers().push_back(this);
}

AudioMixer::~AudioMixer() {
    auto& live = LiveMixers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(name));
}

int AudioMixer::IndexOf(const std::string& nameOrPath) const {
    for (const auto& g : m_groups)
        if (g->m_path == nameOrPath) return g->m_index;
    for (const auto& g : m_groups)
        if (g->m_name == nameOrPath) return g->m_index;
    return -1;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    int p = IndexOf(parent);
    if (p < 0 || name.empty() || IndexOf(name) >= 0) {
        Debug::LogError("AudioMixer '" + m_name + "': cannot add group '" + name + "' under '" + parent + "'");
        return nullptr;
    }
    int index = static_cast<int>(m_groups.size());
    std::string path = m_groups[static_cast<size_t>(p)]->m_path + "/" + name;
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, name, path, index, p)));
    m_snapshotVolumes.push_back(0.0f);
    if (!m_from.empty()) m_from.push_back(0.0f);
    for (auto& s : m_snapshots) s->m_volumes.push_back(0.0f);
    return GetGroup(index);
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(const std::string& name) {
    if (FindSnapshot(name)) {
        Debug::LogError("AudioMixer '" + m_name + "': a second snapshot named '" + name + "'");
        return nullptr;
    }
    auto* s = new AudioMixerSnapshot(this, name, m_groups.size());
    for (size_t i = 0; i < m_groups.size(); ++i) s->m_volumes[i] = m_snapshotVolumes[i];
    m_snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(s));
    return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s);
}

bool AudioMixer::ExposeParameter(const std::string& name, const std::string& group) {
    int g = IndexOf(group);
    if (g < 0 || name.empty() ||
        std::find(m_exposedNames.begin(), m_exposedNames.end(), name) != m_exposedNames.end()) {
        Debug::LogError("AudioMixer '" + m_name + "': cannot expose '" + name + "' on group '" + group + "'");
        return false;
    }
    m_exposed.push_back({name, g, false, 0.0f});
    m_exposedNames.push_back(name);
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::GetGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(m_groups.size())) return nullptr;
    return std::shared_ptr<AudioMixerGroup>(std::const_pointer_cast<AudioMixer>(shared_from_this()),
                                            m_groups[static_cast<size_t>(index)].get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : m_groups)
        if (g->m_path.find(subPath) != std::string::npos) out.push_back(GetGroup(g->m_index));
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& nameOrPath) const {
    return GetGroup(IndexOf(nameOrPath));
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    for (const auto& s : m_snapshots)
        if (s->m_name == name)
            return std::shared_ptr<AudioMixerSnapshot>(std::const_pointer_cast<AudioMixer>(shared_from_this()),
                                                       s.get());
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    for (auto& e : m_exposed)
        if (e.name == name) {
            e.overridden = true;
            e.value = std::isfinite(value) ? value : kSilentDb;
            Recompute();
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    for (const auto& e : m_exposed)
        if (e.name == name) {
            value = m_groups[static_cast<size_t>(e.group)]->m_volumeDb;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    for (auto& e : m_exposed)
        if (e.name == name) {
            e.overridden = false;
            Recompute();
            return true;
        }
    return false;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot* snapshot, float seconds) {
    if (!snapshot || snapshot->m_mixer != this) return;
    m_target = snapshot;
    m_from = m_snapshotVolumes;
    m_elapsed = 0.0f;
    m_duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    Advance(0.0f);
}

void AudioMixer::Advance(float seconds) {
    if (m_from.empty()) return;  // no transition running
    m_elapsed += std::max(seconds, 0.0f);
    float t = m_duration > 0.0f ? std::min(m_elapsed / m_duration, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        m_snapshotVolumes = m_target->m_volumes;
        m_from.clear();
    } else {
        for (size_t i = 0; i < m_groups.size(); ++i) {
            // Fading in dB sounds even; a silent end point stands for -80 dB.
            float from = std::max(m_from[i], kSilentDb);
            float to = std::max(m_target->m_volumes[i], kSilentDb);
            m_snapshotVolumes[i] = from + (to - from) * t;
        }
    }
    Recompute();
}

void AudioMixer::AdvanceAll(float seconds) {
    // A copy: advancing never creates mixers, but a list change must not invalidate the walk.
    std::vector<AudioMixer*> live = LiveMixers();
    for (AudioMixer* m : live) m->Advance(seconds);
}

void AudioMixer::Recompute() {
    for (size_t i = 0; i < m_groups.size(); ++i) m_groups[i]->m_volumeDb = m_snapshotVolumes[i];
    for (const auto& e : m_exposed)
        if (e.overridden) m_groups[static_cast<size_t>(e.group)]->m_volumeDb = e.value;
    for (auto& g : m_groups) g->m_gain = AudioMixerGroup::DbToGain(g->m_volumeDb);
}

// ---------------------------------------------------------------- files

void AudioMixer::ClearCache() { MixerCache().clear(); }

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(path).is_absolute() ? fs::path(path) : fs::path(AudioClip::root()) / path;
    std::string file =
        AssetFiles::Exists(base.string()) ? base.lexically_normal().string() : base.string() + ".mixer.json";
    auto& cache = MixerCache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::optional<std::string> text = AssetFiles::Read(file);
    if (!text) {
        Debug::LogError("AudioMixer '" + file + "': cannot be opened");
        return nullptr;
    }
    nlohmann::json json;
    if (std::string why; !JsonLimits::CheckDepth(*text, why)) {
        Debug::LogError("AudioMixer '" + file + "': " + why);
        return nullptr;
    }
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("AudioMixer '" + file + "': " + e.what());
        return nullptr;
    }
    auto mixer = FromJson(json, file);
    if (mixer) cache[file] = mixer;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& sourceName) {
    if (!json.is_object()) {
        Debug::LogError("AudioMixer '" + sourceName + "': the document is not a JSON object");
        return nullptr;
    }
    std::string first;
    int problems = 0;
    auto problem = [&](const std::string& what) {
        if (problems++ == 0) first = what;
    };
    std::string name = std::filesystem::path(sourceName).stem().stem().string();
    if (auto n = json.find("name"); n != json.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            problem("\"name\" must be a string");
    }
    auto mixer = Create(name);

    // Errors of the building calls are this file's problems: count them instead of logging each.
    auto groups = json.find("groups");
    if (groups != json.end() && !groups->is_array()) problem("\"groups\" must be an array");
    for (size_t i = 0; groups != json.end() && groups->is_array() && i < groups->size(); ++i) {
        const auto& g = (*groups)[i];
        std::string where = "groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
            problem(where + " needs a \"name\"");
            continue;
        }
        std::string groupName = g["name"].get<std::string>();
        if (i == 0 && !g.contains("parent")) {
            if (groupName != "Master") problem(where + ": the first group is the root and is called \"Master\"");
            continue;
        }
        std::string parent = "Master";
        if (auto p = g.find("parent"); p != g.end()) {
            if (!p->is_string()) {
                problem(where + ": \"parent\" must be a group name");
                continue;
            }
            parent = p->get<std::string>();
        }
        if (mixer->IndexOf(parent) < 0 || mixer->IndexOf(groupName) >= 0) {
            problem(where + ": group '" + groupName + "' needs a new name and an earlier parent");
            continue;
        }
        mixer->AddGroup(groupName, parent);
    }

    auto snapshots = json.find("snapshots");
    if (snapshots != json.end() && !snapshots->is_array()) problem("\"snapshots\" must be an array");
    for (size_t i = 0; snapshots != json.end() && snapshots->is_array() && i < snapshots->size(); ++i) {
        const auto& s = (*snapshots)[i];
        std::string where = "snapshots[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            mixer->FindSnapshot(s["name"].get<std::string>())) {
            problem(where + " needs a new \"name\"");
            continue;
        }
        auto* snapshot = new AudioMixerSnapshot(mixer.get(), s["name"].get<std::string>(), mixer->m_groups.size());
        mixer->m_snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(snapshot));
        if (auto v = s.find("volumes"); v != s.end()) {
            if (!v->is_object()) {
                problem(where + ": \"volumes\" maps group names to dB");
                continue;
            }
            for (auto it = v->begin(); it != v->end(); ++it) {
                int g = mixer->IndexOf(it.key());
                if (g < 0 || !it.value().is_number()) {
                    problem(where + ": no group '" + it.key() + "' or its volume is not a number");
                    continue;
                }
                snapshot->SetGroupVolumeDb(g, it.value().get<float>());
            }
        }
    }

    auto exposed = json.find("exposed");
    if (exposed != json.end() && !exposed->is_object()) problem("\"exposed\" maps parameter names to groups");
    if (exposed != json.end() && exposed->is_object())
        for (auto it = exposed->begin(); it != exposed->end(); ++it) {
            if (!it.value().is_string() || mixer->IndexOf(it.value().get<std::string>()) < 0) {
                problem("exposed parameter '" + it.key() + "' names no group");
                continue;
            }
            mixer->ExposeParameter(it.key(), it.value().get<std::string>());
        }

    if (auto start = json.find("startSnapshot"); start != json.end()) {
        auto s = start->is_string() ? mixer->FindSnapshot(start->get<std::string>()) : nullptr;
        if (s)
            s->TransitionTo(0.0f);
        else
            problem("\"startSnapshot\" names no snapshot");
    } else if (!mixer->m_snapshots.empty()) {
        mixer->m_snapshots.front()->TransitionTo(0.0f);
    }
    if (problems > 0) {
        std::string more = problems > 1 ? " (and " + std::to_string(problems - 1) + " more problems)" : "";
        Debug::LogError("AudioMixer '" + sourceName + "': " + first + more);
    }
    return mixer;
}

}  // namespace engine
