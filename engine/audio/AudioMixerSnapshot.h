#pragma once
// A stored set of group volumes of one mixer; moving the mixer to it fades every group there.
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerSnapshot {
public:
    const std::string& name() const { return m_name; }
    AudioMixer* audioMixer() const { return m_mixer; }
    // Fades the mixer's groups to this snapshot's volumes over `seconds` of real time (0 = at once).
    void TransitionTo(float seconds);
    // The volume this snapshot gives a group, dB.
    float GroupVolumeDb(int groupIndex) const;
    void SetGroupVolumeDb(int groupIndex, float db);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name, size_t groups)
        : m_mixer(mixer), m_name(std::move(name)), m_volumes(groups, 0.0f) {}

    AudioMixer* m_mixer;
    std::string m_name;
    std::vector<float> m_volumes;  // dB per group index; groups not listed in a file are at 0 dB
};

}  // namespace engine
