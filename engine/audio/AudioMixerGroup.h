#pragma once
// One bus of an AudioMixer. Sources routed to a group are scaled by its volume and by every
// group above it up to the master.
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return m_name; }
    // "Master/SFX": the names from the root down.
    const std::string& path() const { return m_path; }
    AudioMixer* audioMixer() const { return m_mixer; }
    // Index in the mixer's group list; the root (master) is 0.
    int index() const { return m_index; }
    // -1 for the root.
    int parentIndex() const { return m_parent; }

    // The group's own volume right now (snapshot, transition or exposed override), dB.
    float volumeDb() const { return m_volumeDb; }
    // Linear gain of this group times those of its ancestors.
    float EffectiveGain() const;

    // Decibels to a linear gain; -80 dB and below is silence.
    static float DbToGain(float db);

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, std::string path, int index, int parent)
        : m_mixer(mixer), m_name(std::move(name)), m_path(std::move(path)), m_index(index), m_parent(parent) {}

    AudioMixer* m_mixer;
    std::string m_name;
    std::string m_path;
    int m_index;
    int m_parent;
    float m_volumeDb = 0.0f;  // dB, 0 = unchanged
    float m_gain = 1.0f;      // DbToGain(m_volumeDb), kept in step with it
};

}  // namespace engine
