// Mixing 32 playing voices into one 10 ms buffer (441 stereo frames), with pitch, panning,
// mixer groups and one-shots, the way a busy moment of the game sounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Makes one second of a sine wave, interleaved, with the same sample in every channel. A
// whole-number frequency completes whole cycles in that second, so the end meets the start without
// a jump when the clip loops.
std::shared_ptr<AudioClip> Tone(float freq, int channels, int rate) {
    int frames = rate;  // one second
    std::vector<float> s(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i * channels + c)] =
                0.2f * std::sin(6.2831853f * freq * static_cast<float>(i) / rate);
    return AudioClip::Create("tone", s.data(), frames, channels, rate);
}

void BM_Mix32VoicesInto10ms(benchmark::State& state) {
    World world;
    auto mixer = AudioMixer::Create("Game");
    auto sfx = mixer->AddGroup("SFX");
    auto music = mixer->AddGroup("Music");
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    // The buffer's 441 frames per 10 ms mean 44100 Hz, so the mono clip has half the output rate
    // and the stereo clip the same rate.
    auto mono = Tone(440.0f, 1, 22050);
    auto stereo = Tone(220.0f, 2, 44100);
    int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* s = GameObject::Create("Voice")->AddComponent<AudioSource>();
        // The periods 7 and 5 repeat together only after 35 voices, so 32 voices all stand in
        // different places.
        s->transform()->SetPosition({static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i % 5)});
        // Of 32 voices, 8 are stereo and 24 mono; 4 go to the music group, and every second one is
        // spatial. Pitches run from 0.75 to 1.2.
        s->SetClip(i % 4 == 0 ? stereo : mono);
        s->SetOutputAudioMixerGroup(i % 8 == 0 ? music : sfx);
        s->SetPitch(0.75f + 0.05f * static_cast<float>(i % 10));
        s->SetSpatialBlend(i % 2 == 0 ? 1.0f : 0.0f);
        // Without looping, a voice at pitch 1.2 would end after about 0.83 seconds of sound, some
        // 84 buffers, and later iterations would mix fewer voices.
        s->SetLoop(true);
        s->Play();
    }
    // Two floats per stereo frame, allocated once so that the loop times only the mixing.
    std::vector<float> buffer(441 * 2);
    AudioSystem* system = AudioSystem::Get();
    for (auto _ : state) {
        system->Mix(buffer.data(), 441);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = voices;
    // An item is one frame of one voice: 32 voices give 14112 per iteration.
    state.SetItemsProcessed(state.iterations() * voices * 441);
}
BENCHMARK(BM_Mix32VoicesInto10ms)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
