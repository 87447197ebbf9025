#pragma once
// A tree of groups (Master at the root, for example Music and SFX under it), snapshots of group
// volumes and named exposed parameters that override a group's volume. Mixers are shared assets:
// groups and snapshots are handed out as shared pointers that keep their mixer alive.
//
// Snapshot transitions run on real time, advanced by the audio module every frame.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with one group, "Master".
    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    // Loads *.mixer.json (docs/AUDIO.md) by path: absolute or relative to the audio asset root,
    // with or without the extension. Cached. Null with one error naming the file when it cannot
    // be read; a file with mistakes loads what it can and logs one error.
    static std::shared_ptr<AudioMixer> Load(const std::string& path);
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, const std::string& sourceName);
    static void ClearCache();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return m_name; }

    // Adds a group under `parent` (a name or path); null when the parent is missing or the name taken.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parent = "Master");
    // Adds a snapshot holding the groups' current volumes.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(const std::string& name);
    // Lets SetFloat(name) drive the volume of `group`.
    bool ExposeParameter(const std::string& name, const std::string& group);

    int groupCount() const { return static_cast<int>(m_groups.size()); }
    std::shared_ptr<AudioMixerGroup> GetGroup(int index) const;
    std::shared_ptr<AudioMixerGroup> master() const { return GetGroup(0); }
    // Groups whose path contains `subPath`, in the mixer's order; "" gives every group.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    // A group by exact name or path.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& nameOrPath) const;
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    const std::vector<std::string>& exposedParameters() const { return m_exposedNames; }

    // Exposed parameters, in dB. SetFloat overrides the snapshots until ClearFloat. False for a
    // name that is not exposed.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    bool ClearFloat(const std::string& name);

    void TransitionToSnapshot(const AudioMixerSnapshot* snapshot, float seconds);
    // The snapshot last transitioned to (null before any).
    const AudioMixerSnapshot* currentSnapshot() const { return m_target; }
    bool inTransition() const { return !m_from.empty(); }

    // Moves a running transition on by `seconds`.
    void Advance(float seconds);
    // Advances every live mixer; the audio module calls this once per frame.
    static void AdvanceAll(float seconds);

private:
    friend class AudioMixerGroup;
    struct Exposed {
        std::string name;
        int group = 0;
        bool overridden = false;
        float value = 0.0f;  // dB
    };
    explicit AudioMixer(std::string name);
    int IndexOf(const std::string& nameOrPath) const;
    void Recompute();

    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;  // root first, parents before children
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<Exposed> m_exposed;
    std::vector<std::string> m_exposedNames;
    std::vector<float> m_snapshotVolumes;  // dB per group from snapshots and transitions, before overrides
    std::vector<float> m_from;             // dB per group when the running transition began; empty = none running
    const AudioMixerSnapshot* m_target = nullptr;
    float m_elapsed = 0.0f;   // seconds into the running transition
    float m_duration = 0.0f;  // seconds
};

}  // namespace engine
