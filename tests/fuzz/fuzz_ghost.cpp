// Ghost runs: read a recording, write it and read it back, then play it with every step size
// from tiny to huge and a rewind; playback must stay inside the samples.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/motion/GhostData.h"
#include "kit/motion/GhostManager.h"
#include "kit/motion/GhostPlayer.h"

namespace {

struct Controller : VTGameplay::IGhostPlayerInterface {
    float rubberBand = 1.0f;
    void SetRecordData(engine::Vector3, engine::Quaternion, const MetadataList*) override {}
    void TriggerEvent(int, const MetadataList*) override {}
    void Finish() override {}
    bool IsMoving() override { return true; }
    float RubberbandingValue() override { return rubberBand; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::shared_ptr<VTGameplay::GhostData> run =
        VTGameplay::GhostData::FromJson(fuzz::FuzzSupport::Text(data, size), error);
    if (!run) return 0;
    if (!VTGameplay::GhostData::FromJson(run->ToJson(), error)) std::abort();  // our own output must read

    // Kept for the whole process and never destroyed: the singletons' registry is gone by the
    // time static objects are destroyed at exit.
    static engine::World* world = new engine::World;
    static Controller controller;
    static VTGameplay::GhostPlayer* player = [] {
        auto* p = engine::GameObject::Create("Ghost")->AddComponent<VTGameplay::GhostPlayer>();
        p->SetFixedUpdate(false);
        p->RegisterAiController(&controller);
        // Rubber banding makes the controller's value the clock's speed.
        VTGameplay::GhostManager::Instance()->SetRubberBandingOnPlay(true);
        world->Step(0.0f);
        return p;
    }();
    // The first byte picks the clock's speed, negative ones included.
    const float speeds[] = {1.0f, -1.0f, 0.0f, 1e30f, -1e30f, 0.5f};
    controller.rubberBand = speeds[data[0] % 6];
    VTGameplay::GhostPlayer::SendGhostResetEvent();
    player->StartPlayback(run);
    const float steps[] = {0.0f, 1e-6f, 0.016f, 0.25f, 3.0f, 1e9f};
    for (int i = 0; i < 24 && player->isPlaying(); ++i) {
        player->Step(steps[i % 6]);
        if (i == 12) player->Rewind(1.0f);
    }
    return 0;
}
