/*
 * Turns each source's settings into voices and adds those voices to a shared stereo buffer. Play
 * fills the single main voice and PlayOneShot appends further ones. Mix then works out one pair of
 * gains from volume, mixer group and distance, and MixVoice resamples each voice until it reports
 * that it has ended. Voices move only when the AudioSystem in m_system calls Mix, so OnEnable has
 * to run before anything can play. Voice positions count frames at the output rate, not at the
 * clip's own rate.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

namespace {

// Needed ahead of std::clamp, which hands a NaN straight back. An infinity also becomes the
// fallback, so an infinite pitch gives 1, not 3.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) {
        Debug::LogWarning("AudioSource::PlayClipAtPoint: no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    // AudioSystem::Step destroys the object once this is set and no voice is left.
    source->m_destroyWhenDone = true;
    source->Play();
}

void AudioSource::Awake() { ResolveAssets(); }

// Loads only what is not held yet, so an assigned clip or group is kept. An empty group name means
// the master.
void AudioSource::ResolveAssets() {
    if (!m_clip.empty() && !m_clipAsset) m_clipAsset = AudioClip::Load(m_clip);
    if (!m_outputMixer.empty() && !m_outputGroup) {
        if (auto mixer = AudioMixer::Load(m_outputMixer)) {
            m_outputGroup = mixer->FindGroup(m_outputGroupName.empty() ? "Master" : m_outputGroupName);
            if (!m_outputGroup)
                Debug::LogError("AudioSource on '" + name() + "': mixer '" + m_outputMixer + "' has no group '" +
                                m_outputGroupName + "'");
        }
    }
}

void AudioSource::OnEnable() {
    m_system = AudioSystem::Get();
    if (m_system) m_system->Add(this);
    // Has to follow the lookup of m_system, because CanPlay refuses without it.
    if (m_playOnAwake && m_clipAsset) Play();
}

void AudioSource::OnDisable() {
    // Drops all voices, so a source enabled again never resumes halfway through a sound.
    Stop();
    if (m_system) m_system->Remove(this);
    m_system = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // A new clip replaces the one playing without restarting it, as engines do: the caller plays.
    m_clipAsset = std::move(clip);
    // With the path gone, ResolveAssets cannot bring the old clip back, even after SetClip(null).
    // One-shots already playing are left alone.
    m_clip.clear();
    m_playing = false;
    m_main = Voice{};
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    m_outputGroup = std::move(group);
    m_outputMixer.clear();
}

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { m_pitch = std::clamp(Finite(pitch, 1.0f), -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { m_minDistance = std::max(Finite(d, 1.0f), 0.0f); }
// May end up below the minimum distance; Mix uses the larger of the two.
void AudioSource::SetMaxDistance(float d) { m_maxDistance = std::max(Finite(d, 500.0f), 0.0f); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled() && m_system) return true;
    Debug::LogWarning(std::string("AudioSource on '") + name() + "': cannot " + what + " while disabled or inactive");
    return false;
}

void AudioSource::Play(uint64_t delaySamples) {
    if (!m_clipAsset || !CanPlay("play")) return;
    // A new voice drops the old position, delay and ramp gains, so a restart begins at its target
    // gain.
    m_main = Voice{};
    m_main.clip = m_clipAsset;
    // Backwards playback starts from the end.
    if (m_pitch < 0.0f) m_main.position = std::max(0, m_clipAsset->outputFrames() - 1);
    // Without the cap a huge count would turn negative, which MixVoice treats as no delay.
    m_main.delay = static_cast<int64_t>(std::min<uint64_t>(delaySamples, static_cast<uint64_t>(INT64_MAX)));
    m_playing = true;
    // The flag is shared with the one-shots, so starting the main clip also resumes any that were
    // paused.
    m_paused = false;
}

void AudioSource::PlayDelayed(float seconds) {
    // Half a second at 44100 Hz gives 22050 frames. Negative and non-finite times become 0 before
    // the cast to an unsigned type, which could not represent them.
    double frames = std::isfinite(seconds) && seconds > 0.0f ? std::round(seconds * AudioSystem::kOutputRate) : 0.0;
    Play(static_cast<uint64_t>(frames));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    Voice v;
    v.clip = std::move(clip);
    // Has no upper limit, so a scale above 1 boosts the sound; AudioSystem::Mix limits the sum.
    v.volumeScale = std::max(Finite(volumeScale, 0.0f), 0.0f);
    // Only the starting point is fixed here. MixVoice reads m_pitch on each mix, so later pitch
    // changes also affect running one-shots.
    if (m_pitch < 0.0f) v.position = std::max(0, v.clip->outputFrames() - 1);
    m_oneShots.push_back(std::move(v));
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_main.position = 0.0;
    m_main.delay = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    // Mix returns early while this is set, which freezes delays as well as positions. With nothing
    // to play the call does nothing.
    if (m_playing || !m_oneShots.empty()) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

float AudioSource::time() const {
    if (!m_clipAsset) return 0.0f;
    double seconds = m_main.position / AudioSystem::kOutputRate;
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(m_clipAsset->length())));
}

void AudioSource::SetTime(float seconds) {
    if (!m_clipAsset) return;
    double frames = Finite(seconds, 0.0f) * static_cast<double>(AudioSystem::kOutputRate);
    // Stops at the last frame, so a seek past the end still leaves a valid frame to read.
    m_main.position = std::clamp(frames, 0.0, static_cast<double>(std::max(0, m_clipAsset->outputFrames() - 1)));
}

int AudioSource::timeSamples() const {
    if (!m_clipAsset) return 0;
    // Converts from the output rate: position 44100 in a 22050 Hz clip is sample 22050.
    return static_cast<int>(m_main.position * m_clipAsset->frequency() / AudioSystem::kOutputRate);
}

void AudioSource::SetTimeSamples(int samples) {
    if (!m_clipAsset || m_clipAsset->frequency() <= 0) return;
    SetTime(static_cast<float>(samples) / static_cast<float>(m_clipAsset->frequency()));
}

void AudioSource::Mix(float* out, int frames, const MixContext& context) {
    if (m_paused) return;
    float gain = m_mute ? 0.0f : m_volume * context.masterVolume;
    if (m_outputGroup) gain *= m_outputGroup->EffectiveGain();
    float left = 1.0f, right = 1.0f;
    if (m_spatialBlend > 0.0f && context.hasListener) {
        Vector3 offset = transform()->position() - context.listenerPosition;
        float distance = offset.magnitude();
        // The inner max keeps the range valid when the maximum distance is below the minimum.
        float clamped = std::min(distance, std::max(m_maxDistance, m_minDistance));
        float attenuation = clamped > m_minDistance && clamped > 0.0f ? m_minDistance / clamped : 1.0f;
        // With minimum distance 1 and distance 4 the attenuation is 0.25; a blend of 0.5 softens
        // that to 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (attenuation - 1.0f) * m_spatialBlend;
        // Pan by the side of the listener the sound is on; straight ahead keeps both at full.
        float side = distance > 1e-4f ? Vector3::Dot(offset / distance, context.listenerRight) * m_spatialBlend : 0.0f;
        // Only the far ear is lowered: side 1 gives left 0 and right 1, side -0.5 gives left 1 and
        // right 0.5.
        left = 1.0f - std::max(side, 0.0f);
        right = 1.0f + std::min(side, 0.0f);
    }
    float gl = gain * left;
    float gr = gain * right;
    if (m_playing && !MixVoice(m_main, out, frames, gl, gr, m_loop)) {
        m_playing = false;
        m_main.position = 0.0;
    }
    for (size_t i = 0; i < m_oneShots.size();) {
        Voice& v = m_oneShots[i];
        if (MixVoice(v, out, frames, gl * v.volumeScale, gr * v.volumeScale, false)) {
            ++i;
        } else {
            // The last voice fills the gap and i stays put, so the moved voice is still mixed in
            // this pass. Order does not matter because voices are summed.
            m_oneShots[i] = std::move(m_oneShots.back());
            m_oneShots.pop_back();
        }
    }
}

// Adds one voice to the buffer and returns false once it has nothing more to play, which tells Mix
// to drop it.
bool AudioSource::MixVoice(Voice& v, float* out, int frames, float gainL, float gainR, bool loop) {
    const AudioClip* clip = v.clip.get();
    int n = clip ? clip->outputFrames() : 0;
    if (n <= 0) return false;
    int i = 0;
    if (v.delay > 0) {
        // A delay of 1000 with 735-frame buffers uses up the first buffer, leaves 265, and starts
        // the sound at frame 265 of the second.
        int64_t wait = std::min<int64_t>(v.delay, frames);
        v.delay -= wait;
        i = static_cast<int>(wait);
        // Leaving here also keeps span below from being zero, and keeps the voice fresh until it
        // really starts.
        if (i >= frames) return true;
    }
    if (v.fresh) {
        v.gainL = gainL;
        v.gainR = gainR;
        v.fresh = false;
    }
    // Gains ramp over the buffer so that volume changes do not click.
    float span = static_cast<float>(frames - i);
    float stepL = (gainL - v.gainL) / span;
    float stepR = (gainR - v.gainR) / span;
    float gl = v.gainL, gr = v.gainR;
    const float* d = clip->data();
    const bool stereo = clip->channels() == 2;
    const double pitch = m_pitch;
    const double end = n;
    double pos = v.position;
    bool alive = true;
    // Brings the position back into the clip when looping; false when a one-shot has run out.
    const auto wrap = [&](double& p) {
        if (!(p >= end || p < 0.0)) return true;
        if (!loop || pitch == 0.0) return false;
        // fmod keeps the sign, hence the correction: in a 100-frame clip 250 becomes 50, and -30
        // becomes 70.
        p = std::fmod(p, end);
        if (p < 0.0) p += end;
        return true;
    };
    // Nothing to write: step the position exactly as the mixing loop below does.
    for (; !out && i < frames; ++i) {
        if (!wrap(pos)) {
            alive = false;
            break;
        }
        pos += pitch;
    }
    for (; out && i < frames; ++i) {
        if (!wrap(pos)) {
            alive = false;
            break;
        }
        int i0 = static_cast<int>(pos);
        // On the last frame a loop blends towards frame 0 so the seam is smooth; otherwise the
        // last sample is held.
        int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        // Position 10.25 reads three quarters of frame 10 and one quarter of frame 11.
        float frac = static_cast<float>(pos - i0);
        float l, r;
        if (stereo) {
            l = d[2 * i0] + (d[2 * i1] - d[2 * i0]) * frac;
            r = d[2 * i0 + 1] + (d[2 * i1 + 1] - d[2 * i0 + 1]) * frac;
        } else {
            l = r = d[i0] + (d[i1] - d[i0]) * frac;
        }
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        gl += stepL;
        gr += stepR;
        pos += pitch;
    }
    v.position = pos;
    // Stores the targets rather than gl and gr, which carry rounding error and do not move at all
    // when out is null.
    v.gainL = gainL;
    v.gainR = gainR;
    // Reports an end reached on the buffer's last step now, so isPlaying does not stay true for
    // another frame.
    if (alive && !loop && (pos >= end || pos < 0.0)) alive = false;
    return alive;
}

}  // namespace engine
