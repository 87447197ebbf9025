/*
 * Mixes the enabled sources of a world into one stereo buffer per frame and passes it to a
 * replaceable sink. A static registrar adds the module, whose setup hooks Step into the render
 * phase. Step advances the mixers, asks the sink for a frame count, mixes, submits, and then
 * destroys finished one-shot objects. The static functions find the current world's system through
 * Get and do nothing or return an empty result without one. Sources and listeners are held as raw
 * pointers, so they must be removed before they are destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CaptureAudioSink.h"
#include "engine/audio/NullAudioSink.h"
#include "engine/audio/SdlAudioSink.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Also the key under which the system is stored, so Get depends on the same string.
constexpr const char* kModuleName = "audio";
// Mix after LateUpdate has started this frame's sounds and before anything is drawn.

struct Registrar {
    Registrar() {
        World::RegisterModule({kModuleName,
                               [](World& world) {
                                   auto system = std::make_shared<AudioSystem>();
                                   // Taken before the move below empties the shared pointer. The
                                   // hook relies on the world's module data to keep the system
                                   // alive.
                                   AudioSystem* raw = system.get();
                                   world.SetModuleData(kModuleName, std::move(system));
                                   world.AddHook(
                                       FramePhase::Render, [raw] { raw->Step(); }, HookOrder::Audio);
                               },
                               nullptr, ModuleOrder::Audio});
    }
};
Registrar g_registrar;

}  // namespace

// Step and sinkName use m_sink without a null check, so a sink is in place from the start.
AudioSystem::AudioSystem() : m_sink(std::make_unique<NullAudioSink>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Get() {
    World* w = World::Current();
    return w ? w->ModuleData<AudioSystem>(kModuleName) : nullptr;
}

void AudioSystem::SetSink(std::unique_ptr<AudioSink> sink) {
    // Read before the move, which empties `sink`. For any other kind of sink the cast gives null,
    // so captured() never reads a replaced capture sink.
    m_capture = dynamic_cast<CaptureAudioSink*>(sink.get());
    m_sink = std::move(sink);
}

void AudioSystem::UseNullSink() {
    if (AudioSystem* s = Get()) s->SetSink(std::make_unique<NullAudioSink>());
}

void AudioSystem::UseCaptureSink() {
    if (AudioSystem* s = Get()) s->SetSink(std::make_unique<CaptureAudioSink>());
}

bool AudioSystem::UseDeviceSink() {
    AudioSystem* s = Get();
    if (!s) return false;
    auto sink = std::make_unique<SdlAudioSink>();
    std::string error;
    // Opened before the swap, so a failure leaves the current sink working.
    if (!sink->Open(error)) {
        Debug::LogWarning("Audio: no output device (" + error + "); sound is mixed but not played");
        return false;
    }
    s->SetSink(std::move(sink));
    return true;
}

const char* AudioSystem::sinkName() {
    AudioSystem* s = Get();
    return s ? s->m_sink->name() : "none";
}

const std::vector<float>& AudioSystem::captured() {
    static const std::vector<float> empty;
    AudioSystem* s = Get();
    return s && s->m_capture ? s->m_capture->samples() : empty;
}

void AudioSystem::ClearCaptured() {
    AudioSystem* s = Get();
    if (s && s->m_capture) s->m_capture->Clear();
}

double AudioSystem::dspTime() {
    AudioSystem* s = Get();
    // Counts mixed frames rather than clock time: 44100 frames make 1 second. It runs on while the
    // listener is paused, since Step counts those frames too.
    return s ? static_cast<double>(s->m_mixedFrames) / kOutputRate : 0.0;
}

void AudioSystem::Add(AudioSource* source) {
    // A source listed twice would be mixed twice per frame and run through its clip at double
    // speed.
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void AudioSystem::AddListener(AudioListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void AudioSystem::Step() {
    // Unscaled time keeps sound and mixer fades at normal speed when game time is slowed or
    // stopped.
    float dt = Time::unscaledDeltaTime();
    // Comes before mixing so that sources read this frame's group volumes.
    AudioMixer::AdvanceAll(dt);
    int frames = m_sink->FramesWanted(dt);
    if (frames > 0) {
        if (m_sink->discardsSound()) {
            // Nobody hears it (a headless run): playback positions, delays and ends still move on.
            Mix(nullptr, frames);
        } else {
            // Two floats per frame, so 735 frames need 1470.
            m_buffer.resize(static_cast<size_t>(frames) * 2);
            Mix(m_buffer.data(), frames);
            m_sink->Submit(m_buffer.data(), frames);
        }
        m_mixedFrames += frames;
    }
    // One-shot objects of PlayClipAtPoint go once they have nothing left to play.
    for (AudioSource* s : m_sources)
        if (s->m_destroyWhenDone && !s->hasVoices() && !s->gameObject()->IsDestroying())
            Object::Destroy(s->gameObject());
}

void AudioSystem::Mix(float* out, int frames) {
    // Voices add to what is there, so last frame's sound must be cleared first. Doing it ahead of
    // the pause check makes a paused frame submit silence.
    if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (AudioListener::pause()) return;
    AudioSource::MixContext context;
    context.masterVolume = AudioListener::volume();
    // Without a listener, spatial sources play unpanned and without distance fading.
    if (AudioListener* l = listener()) {
        context.hasListener = true;
        context.listenerPosition = l->transform()->position();
        context.listenerRight = l->transform()->right();
    }
    for (AudioSource* s : m_sources)
        if (s->hasVoices()) s->Mix(out, frames, context);
    if (!out) return;
    // Hard limit: a device would wrap or clip anyway, and captured values stay in range.
    for (size_t i = 0, n = static_cast<size_t>(frames) * 2; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
