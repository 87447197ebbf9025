#pragma once
// A world with the services the HUD and the popups use, the way the start-up sets them up: the
// save store over a fresh preferences folder, the core canvas, audio through the game's mixer
// into a capture sink, and haptics into a recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "services/AudioAccess.h"
#include "services/AudioChannel.h"
#include "services/AudioInterface.h"
#include "services/AudioManager.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreUI.h"
#include "services/HapticsAccess.h"
#include "services/HapticsManager.h"
#include "services/HapticsRecorder.h"
#include "services/SaveTestSupport.h"
#include "services/Virovevi.h"

namespace uitest {

class ServicesWorld {
public:
    explicit ServicesWorld(bool hapticsSupported = true) {
        engine::Input::Reset();
        engine::AudioSystem::UseCaptureSink();
        core = VTCore::Bootstrap::InitialiseCoreServices();
        auto ui = std::make_unique<VTCore::CoreUI>();
        ui->Initialise(nullptr);
        core->SetCoreUI(std::move(ui));
        StartAudio();
        StartHaptics(hapticsSupported);
    }
    ~ServicesWorld() { engine::Input::Reset(); }

    // Audio as the start-up makes it, over what the store holds now (a restart of the service).
    void StartAudio();
    void StartHaptics(bool supported);

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // The clip the effects channel holds and whether it plays.
    const std::shared_ptr<engine::AudioClip>& EffectsClip() const { return audio->GetAudioSourceForChannel(2)->clip(); }
    bool EffectsPlaying() const { return audio->GetAudioSourceForChannel(2)->isPlaying(); }
    const VTAudio::AudioSoundList& sounds() const { return audioSettings->soundList(); }
    std::string Snapshot() const {
        auto* s = audioSettings->GetAudioMixer()->currentSnapshot();
        return s ? s->name() : "";
    }

    engine::World world;
    savetest::PrefsFolder folder;
    VTCore::CoreAccess* core = nullptr;
    VTAudio::AudioInterface* audioSettings = nullptr;
    VTAudio::AudioManager* audio = nullptr;
    VTHaptics::Haptics::HapticsManager* haptics = nullptr;
    VTHaptics::Haptics::HapticsRecorder* recorder = nullptr;
};

}  // namespace uitest

namespace uitest {

// Presses and releases the pointer over the centre of `element` (a UI object), a frame each:
// the click the player makes.
void Tap(engine::World& world, engine::GameObject* element);

// A descendant of `root` by path ("Panel/DoneButton").
engine::GameObject* Child(engine::Component* root, const std::string& path);

// A copy of a widget template under a canvas of the game's shape.
engine::GameObject* SpawnWidget(const std::string& name, engine::Transform* parent = nullptr);

// The text of the Text component on the descendant at `path`.
std::string TextAt(engine::Component* root, const std::string& path);

}  // namespace uitest
