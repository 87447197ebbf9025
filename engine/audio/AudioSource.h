#pragma once
// Plays clips on its object: one main clip (Play, Stop, Pause, loop, delayed start) plus any
// number of fire-and-forget one-shots, at a volume and a pitch (resampled: pitch 2 plays an
// octave up in half the time), routed to a mixer group. Spatial sources (spatialBlend > 0) fade
// with distance from the AudioListener. Mixing happens once per frame after LateUpdate, so a
// sound started during a frame starts in that frame's mix.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Behaviour {
public:
    // Plays `clip` once at a world position from a temporary object that goes away when done.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clipAsset; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const { return m_outputGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return m_minDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float d);

    // Starts the clip from its beginning after `delaySamples` output samples (44.1 kHz).
    void Play(uint64_t delaySamples = 0);
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever else plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing or waiting out its delay (not paused; one-shots do not count).
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_playing && m_paused; }

    // Position in the clip: seconds, and frames at the clip's own rate.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_clip", m_clip);
        v.Field("m_outputMixer", m_outputMixer);
        v.Field("m_outputGroup", m_outputGroupName);
        v.Field("m_volume", m_volume);
        v.Field("m_pitch", m_pitch);
        v.Field("m_loop", m_loop);
        v.Field("m_mute", m_mute);
        v.Field("m_playOnAwake", m_playOnAwake);
        v.Field("m_spatialBlend", m_spatialBlend);
        v.Field("m_minDistance", m_minDistance);
        v.Field("m_maxDistance", m_maxDistance);
        v.Action("Play", &AudioSource::PlayNow);
        v.Action("Stop", &AudioSource::Stop);
    }

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;     // frames into the clip's output-rate data
        int64_t delay = 0;         // output frames still to wait
        float volumeScale = 1.0f;  // one-shot scale
        float gainL = 0.0f;        // gains reached at the end of the last mix, for click-free ramps
        float gainR = 0.0f;
        bool fresh = true;  // no gain reached yet: start at the target
    };
    // Everything a source needs from the world to mix one buffer.
    struct MixContext {
        bool hasListener = false;
        Vector3 listenerPosition;
        Vector3 listenerRight;
        float masterVolume = 1.0f;
    };

    void PlayNow() { Play(0); }
    bool CanPlay(const char* what) const;
    void ResolveAssets();
    // Adds this source's voices into `out` (interleaved stereo) and moves them on; a null `out`
    // only moves them on.
    void Mix(float* out, int frames, const MixContext& context);
    bool MixVoice(Voice& voice, float* out, int frames, float gainL, float gainR, bool loop);
    bool hasVoices() const { return m_playing || !m_oneShots.empty(); }

    std::string m_clip;             // asset path of the clip ("" = set in code)
    std::string m_outputMixer;      // asset path of the mixer holding the output group ("" = none)
    std::string m_outputGroupName;  // group of that mixer the source plays through
    float m_volume = 1.0f;          // 0..1
    float m_pitch = 1.0f;           // playback rate, -3..3; negative plays backwards
    bool m_loop = false;            // the main clip starts over at its end
    bool m_mute = false;            // silent but still advancing
    bool m_playOnAwake = true;      // play the clip each time the source is enabled
    float m_spatialBlend = 0.0f;    // 0 = plain stereo, 1 = fully positioned in the world
    float m_minDistance = 1.0f;     // world units within which a spatial source is at full volume
    float m_maxDistance = 500.0f;   // world units beyond which it gets no quieter

    std::shared_ptr<AudioClip> m_clipAsset;
    std::shared_ptr<AudioMixerGroup> m_outputGroup;
    Voice m_main;
    bool m_playing = false;
    bool m_paused = false;
    std::vector<Voice> m_oneShots;
    bool m_destroyWhenDone = false;   // a PlayClipAtPoint object
    AudioSystem* m_system = nullptr;  // the world's list this source is in
};

}  // namespace engine
