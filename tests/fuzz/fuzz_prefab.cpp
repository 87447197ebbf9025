// Prefab files, found through the resources' writable overlay the way a downloaded or modded
// prefab would be: load the template, copy it into the scene, run one frame.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    std::filesystem::create_directories(fuzz::FuzzSupport::ScratchFolder() + "/Resources/Prefabs/Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(fuzz::FuzzSupport::ScratchFolder() + "/Resources/Prefabs/Fuzz/Input.prefab.json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;  // templates are kept per world
    engine::GameObject* prefab = engine::Resources::Load("Prefabs/Fuzz/Input");
    if (!prefab) return 0;
    engine::Instantiate(prefab, static_cast<engine::Transform*>(nullptr));
    world.Step(1.0f / 60.0f);
    return 0;
}
