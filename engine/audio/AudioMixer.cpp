/*
 * Keeps trees of volume groups and works out each group's gain from snapshots and exposed
 * parameters. FromJson reads a document into plain records, whose AfterRead steps drop references
 * that lead nowhere, and then builds the mixer with the same Add calls that code can use. Levels
 * change through a transition, moved on by Advance, or through SetFloat and ClearFloat, and these
 * end in Recompute. The groups, the current snapshot levels and each snapshot's volumes share one
 * index, so they must grow together.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/JsonUtility.h"

namespace engine {

namespace {

// The pointers do not own their mixers: the constructor adds an entry and the destructor removes
// it.
std::vector<AudioMixer*>& LiveMixers() {
    // Never destroyed: mixers held by other statics (the asset cache) unregister during exit.
    static auto* mixers = new std::vector<AudioMixer*>();
    return *mixers;
}

std::unordered_map<std::string, std::shared_ptr<AudioMixer>>& MixerCache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioMixer>> cache;
    return cache;
}

// At or below this level a group counts as fully silent, with a gain of exactly 0 instead of
// 0.0001.
constexpr float kSilentDb = -80.0f;

// {"name": value, ...} in the document's order; an entry whose value does not read is left out.
template <class V>
struct NamedValues {
    std::vector<std::pair<std::string, V>> entries;

    bool ReadJson(JsonReader& r, const Json& j) {
        if (!j.is_object()) {
            r.Error(std::string("expected an object of names, got ") + j.type_name());
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Push and Pop bracket each value so that an error raised while reading it is reported
            // under its key.
            r.Push(it.key());
            V value{};
            // A rise in the error count is how a failed read is noticed, so only that entry is
            // lost and the rest of the object is kept.
            int before = r.errorCount();
            detail::ReadValue(r, it.value(), value);
            if (r.errorCount() == before) entries.emplace_back(it.key(), std::move(value));
            r.Pop();
        }
        return true;
    }
};

struct GroupRecord {
    std::optional<std::string> name;
    std::optional<std::string> parent;  // a group name or path; absent: "Master" (or the root itself, first)

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("parent", parent);
    }
    void AfterRead(JsonReader& r) {
        // MixerRecord::AfterRead dereferences the name of each entry that is set, so it depends on
        // nameless groups not reaching it as set entries.
        if (!name) r.Error("a group needs a \"name\"");
    }
};

struct SnapshotRecord {
    std::optional<std::string> name;
    NamedValues<float> volumes;  // dB by group name or path

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("volumes", volumes);
    }
    void AfterRead(JsonReader& r) {
        if (!name) r.Error("a snapshot needs a \"name\"");
    }
};

struct MixerRecord {
    std::optional<std::string> name;  // absent: the file name
    // Entries are optional so that a bad one can be emptied in place. The others keep their
    // positions, which the error paths quote.
    std::vector<std::optional<GroupRecord>> groups;
    std::vector<std::optional<SnapshotRecord>> snapshots;
    NamedValues<std::string> exposed;          // parameter name -> group name or path
    std::optional<std::string> startSnapshot;  // absent: the first snapshot

    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("groups", groups);
        v.Field("snapshots", snapshots);
        v.Field("exposed", exposed);
        v.Field("startSnapshot", startSnapshot);
    }
    // Names across the file: a parent comes before its children, and snapshots, their volumes and
    // the exposed parameters name groups that exist. What names nothing is left out.
    void AfterRead(JsonReader& r) {
        // Mirrors the tree that the mixer will have, starting with the root its constructor makes.
        std::vector<std::pair<std::string, std::string>> known = {{"Master", "Master"}};  // name, path
        // Looks through paths first and names second, as AudioMixer::IndexOf does, so a reference
        // that passes here finds the same group when the mixer is built.
        auto indexOf = [&](const std::string& nameOrPath) {
            for (size_t i = 0; i < known.size(); ++i)
                if (known[i].second == nameOrPath) return static_cast<int>(i);
            for (size_t i = 0; i < known.size(); ++i)
                if (known[i].first == nameOrPath) return static_cast<int>(i);
            return -1;
        };
        for (size_t i = 0; i < groups.size(); ++i) {
            auto& g = groups[i];
            if (!g) continue;
            std::string where = "/groups/" + std::to_string(i);
            // Only a first entry without a parent describes the root. If it has another name it is
            // reported and still dropped, so later groups that give that name as their parent are
            // dropped too.
            if (i == 0 && !g->parent) {
                if (*g->name != "Master") r.ErrorAt(where, "the first group is the root and is called \"Master\"");
                g.reset();  // the root every mixer has
                continue;
            }
            int parent = indexOf(g->parent.value_or("Master"));
            // A name must be new across the whole mixer, not just under its parent, because groups
            // can be looked up by bare name.
            if (parent < 0 || g->name->empty() || indexOf(*g->name) >= 0) {
                r.ErrorAt(where, "group '" + *g->name + "' needs a new name and an earlier parent");
                g.reset();
                continue;
            }
            // "Boss" under "Music" gets the path "Master/Music/Boss". Since a group is added only
            // after its parent was found, parents come first and no cycle can form.
            known.emplace_back(*g->name, known[static_cast<size_t>(parent)].second + "/" + *g->name);
        }
        std::vector<std::string> names;
        for (size_t i = 0; i < snapshots.size(); ++i) {
            auto& s = snapshots[i];
            if (!s) continue;
            std::string where = "/snapshots/" + std::to_string(i);
            if (std::find(names.begin(), names.end(), *s->name) != names.end()) {
                r.ErrorAt(where, "a second snapshot named '" + *s->name + "'");
                s.reset();
                continue;
            }
            names.push_back(*s->name);
            // Removes just the volumes that name no group; the snapshot itself stays.
            std::erase_if(s->volumes.entries, [&](const auto& v) {
                if (indexOf(v.first) >= 0) return false;
                r.ErrorAt(where + "/volumes", "no group '" + v.first + "'");
                return true;
            });
        }
        std::erase_if(exposed.entries, [&](const auto& e) {
            if (!e.first.empty() && indexOf(e.second) >= 0) return false;
            r.ErrorAt("/exposed", "exposed parameter '" + e.first + "' names no group");
            return true;
        });
        if (startSnapshot && std::find(names.begin(), names.end(), *startSnapshot) == names.end()) {
            r.ErrorAt("/startSnapshot", "\"startSnapshot\" names no snapshot");
            // With the name cleared, FromJson falls back to the first snapshot.
            startSnapshot.reset();
        }
    }
};

}  // namespace

// ---------------------------------------------------------------- groups and snapshots

float AudioMixerGroup::DbToGain(float db) {
    // Written as a negated test so that NaN also gives 0.
    if (!(db > kSilentDb)) return 0.0f;
    // 0 dB gives 1, -20 dB gives 0.1 and -6 dB about 0.5.
    return std::pow(10.0f, db / 20.0f);
}

// Multiplies the group's own gain by that of each ancestor until it meets the root's parent index
// of -1. A group at 0.5 under a parent at 0.5 gives 0.25, and one silent ancestor silences all
// below it. The loop ends because a parent has a lower index than its children.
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

// Changes only the stored level. The mixer takes it up when a transition to this snapshot
// advances; an index out of range is ignored.
void AudioMixerSnapshot::SetGroupVolumeDb(int groupIndex, float db) {
    if (groupIndex >= 0 && groupIndex < static_cast<int>(m_volumes.size()))
        m_volumes[static_cast<size_t>(groupIndex)] = db;
}

// ---------------------------------------------------------------- mixer

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
    // The root is group 0 and the only one with parent -1.
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, "Master", "Master", 0, -1)));
    m_snapshotVolumes.push_back(0.0f);
    LiveMixers().push_back(this);
}

AudioMixer::~AudioMixer() {
    auto& live = LiveMixers();
    // Without this, AdvanceAll would call through a dangling pointer.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(name));
}

// A path match beats a name match. "Boss" and "Master/Music/Boss" find the same group; -1 means
// none.
int AudioMixer::IndexOf(const std::string& nameOrPath) const {
    for (const auto& g : m_groups)
        if (g->m_path == nameOrPath) return g->m_index;
    for (const auto& g : m_groups)
        if (g->m_name == nameOrPath) return g->m_index;
    return -1;
}

// The parent must already exist and the name must be unused anywhere in the mixer. On failure it
// logs, returns null and changes nothing.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    int p = IndexOf(parent);
    if (p < 0 || name.empty() || IndexOf(name) >= 0) {
        Debug::LogError("AudioMixer '" + m_name + "': cannot add group '" + name + "' under '" + parent + "'");
        return nullptr;
    }
    int index = static_cast<int>(m_groups.size());
    std::string path = m_groups[static_cast<size_t>(p)]->m_path + "/" + name;
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, name, path, index, p)));
    // Each array indexed by group gets its new slot here, at 0 dB. m_from is extended only during
    // a transition, since an empty m_from means that none is running.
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
    // Starts from the current snapshot levels, without any SetFloat overrides. In the middle of a
    // transition these are the blended values.
    for (size_t i = 0; i < m_groups.size(); ++i) s->m_volumes[i] = m_snapshotVolumes[i];
    m_snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(s));
    // Shares ownership of the mixer while pointing at the snapshot, so holding the snapshot keeps
    // the whole mixer alive. GetGroup and FindSnapshot do the same.
    return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s);
}

bool AudioMixer::ExposeParameter(const std::string& name, const std::string& group) {
    // Parameter names must be unique, but several parameters may point at one group.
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
    // Turns the -1 of a failed IndexOf into null, which is why FindGroup can pass its result
    // straight in.
    if (index < 0 || index >= static_cast<int>(m_groups.size())) return nullptr;
    return std::shared_ptr<AudioMixerGroup>(std::const_pointer_cast<AudioMixer>(shared_from_this()),
                                            m_groups[static_cast<size_t>(index)].get());
}

// Matches any part of the path, so "Music" returns that group and also each group below it.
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
            // A value that is not finite is taken as silence; other values are stored without a
            // range check.
            e.value = std::isfinite(value) ? value : kSilentDb;
            Recompute();
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    for (const auto& e : m_exposed)
        if (e.name == name) {
            // Reports the group's level now, not the stored parameter: before any SetFloat this is
            // the snapshot's level. When the name is unknown, value is left as it was.
            value = m_groups[static_cast<size_t>(e.group)]->m_volumeDb;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    for (auto& e : m_exposed)
        if (e.name == name) {
            // The snapshot level kept moving beneath the override, so the group returns to where a
            // running transition has got to.
            e.overridden = false;
            Recompute();
            return true;
        }
    return false;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot* snapshot, float seconds) {
    // A snapshot of another mixer is ignored, as its volumes are indexed by that mixer's groups.
    if (!snapshot || snapshot->m_mixer != this) return;
    m_target = snapshot;
    // Starts from the levels reached so far, so a new transition that interrupts a running one
    // does not jump.
    m_from = m_snapshotVolumes;
    m_elapsed = 0.0f;
    m_duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    // A duration of 0 finishes at once in this call; otherwise the fade waits at its starting
    // point for the next Advance.
    Advance(0.0f);
}

void AudioMixer::Advance(float seconds) {
    // Also protects m_target, which is dereferenced below and is set along with m_from.
    if (m_from.empty()) return;  // no transition running
    m_elapsed += std::max(seconds, 0.0f);
    float t = m_duration > 0.0f ? std::min(m_elapsed / m_duration, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        // Copies the target exactly, so a stored level under -80 dB is kept. Clearing m_from marks
        // the transition as finished.
        m_snapshotVolumes = m_target->m_volumes;
        m_from.clear();
    } else {
        for (size_t i = 0; i < m_groups.size(); ++i) {
            // Fading in dB sounds even; a silent end point stands for -80 dB.
            float from = std::max(m_from[i], kSilentDb);
            float to = std::max(m_target->m_volumes[i], kSilentDb);
            // Half a second into a 2 s fade from -80 to 0 dB, t is 0.25 and the level is -60 dB, a
            // gain of 0.001.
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

// The order matters: snapshot levels first, then the overrides that replace them, then gains from
// the outcome. If two overridden parameters share a group, the one exposed later wins.
void AudioMixer::Recompute() {
    for (size_t i = 0; i < m_groups.size(); ++i) m_groups[i]->m_volumeDb = m_snapshotVolumes[i];
    for (const auto& e : m_exposed)
        if (e.overridden) m_groups[static_cast<size_t>(e.group)]->m_volumeDb = e.value;
    // Stores each group's own gain only; EffectiveGain brings in the parents.
    for (auto& g : m_groups) g->m_gain = AudioMixerGroup::DbToGain(g->m_volumeDb);
}

// ---------------------------------------------------------------- files

void AudioMixer::ClearCache() { MixerCache().clear(); }

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
    namespace fs = std::filesystem;
    // Relative paths start at the same root as sounds, so AudioClip::SetRoot moves mixers as well.
    fs::path base = fs::path(path).is_absolute() ? fs::path(path) : fs::path(AudioClip::root()) / path;
    // A path that exists as given is used; otherwise the suffix is added, so "Main" becomes
    // "Main.mixer.json". The resulting string is the cache key.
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
    // Runs on the raw text before the parse, so a document nested too deeply is refused before any
    // of it is built.
    if (std::string why; !JsonLimits::CheckDepth(*text, why)) {
        Debug::LogError("AudioMixer '" + file + "': " + why);
        return nullptr;
    }
    // The parser reports bad syntax by throwing; here that becomes a log line and a null result.
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("AudioMixer '" + file + "': " + e.what());
        return nullptr;
    }
    auto mixer = FromJson(json, file);
    // Failures are not cached, so a corrected file can load on the next call.
    if (mixer) cache[file] = mixer;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& sourceName) {
    if (!json.is_object()) {
        Debug::LogError("AudioMixer '" + sourceName + "': the document is not a JSON object");
        return nullptr;
    }
    MixerRecord record;
    std::vector<std::string> problems;
    JsonUtility::ReadAsset(Json(json), record, problems, "AudioMixer '" + sourceName + "'");
    // The stem is taken twice to strip both suffixes: "Main.mixer.json" becomes "Main.mixer", then
    // "Main".
    auto mixer = Create(record.name.value_or(std::filesystem::path(sourceName).stem().stem().string()));
    // File order works because AfterRead kept only groups whose parent comes earlier.
    for (const auto& g : record.groups)
        if (g) mixer->AddGroup(*g->name, g->parent.value_or("Master"));
    for (const auto& s : record.snapshots) {
        if (!s) continue;
        // Snapshots follow the groups because their volume arrays are sized by the group count. No
        // transition has run yet, so groups that a snapshot does not list stay at 0 dB. The
        // pointer is used unchecked, relying on AfterRead having dropped duplicate names.
        auto snapshot = mixer->AddSnapshot(*s->name);
        for (const auto& [group, db] : s->volumes.entries) snapshot->SetGroupVolumeDb(mixer->IndexOf(group), db);
    }
    for (const auto& [name, group] : record.exposed.entries) mixer->ExposeParameter(name, group);
    auto start = record.startSnapshot ? mixer->FindSnapshot(*record.startSnapshot) : nullptr;
    // A transition of zero length applies the snapshot immediately, so the mixer is returned with
    // its starting levels in force.
    if (start)
        start->TransitionTo(0.0f);
    else if (!mixer->m_snapshots.empty())
        mixer->m_snapshots.front()->TransitionTo(0.0f);
    // Problems are logged but do not stop the load: the mixer is returned with whatever was
    // usable.
    JsonUtility::LogProblems(problems);
    return mixer;
}

}  // namespace engine
