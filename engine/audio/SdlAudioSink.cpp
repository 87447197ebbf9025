#include "engine/audio/SdlAudioSink.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, alsa-lib prints each failed step of its device lookup to stderr (eight
// lines) before SDL gives up; the sink reports the failure itself, in one warning. SDL loads
// alsa-lib at run time, so it is looked up the same way; loading it here first hands SDL the
// same library with the quiet handler already set.
void QuietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // no ALSA on this system: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaError);
    // The library stays loaded for the run: the handler is part of its state.
}

}  // namespace

SdlAudioSink::~SdlAudioSink() { Close(); }

bool SdlAudioSink::Open(std::string& error) {
    if (m_device) return true;
    QuietenAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        m_ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioSystem::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        error = SDL_GetError();
        if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioSink::Close() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
    }
}

int SdlAudioSink::FramesWanted(double) {
    if (!m_device) return 0;
    // The device's consumption is the clock: refill what it played since the last frame.
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_device) / (2 * sizeof(float)));
    return std::max(0, kLeadFrames - queued);
}

void SdlAudioSink::Submit(const float* stereo, int frames) {
    if (!m_device || frames <= 0) return;
    SDL_QueueAudio(m_device, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
}

}  // namespace engine
