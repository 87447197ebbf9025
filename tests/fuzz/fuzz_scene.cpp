// Scene files: load into a fresh world with every game component registered, run one frame,
// save the result and load that again.
#include "FuzzSupport.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    fuzz::FuzzSupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::FuzzSupport::Text(data, size);
    engine::World world;
    if (!engine::SceneLoader::LoadText(text, "fuzz.scene.json", world.activeScene())) return 0;
    world.Step(1.0f / 60.0f);
    engine::Scene* again = world.CreateScene("Again");
    engine::SceneLoader::LoadText(engine::SceneSerializer::ToText(world.activeScene()), "saved", again);
    return 0;
}
