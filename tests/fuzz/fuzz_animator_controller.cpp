// Animator controller files: build the controller (clips inline or by path), then run it on an
// object for a few frames with its parameters set.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    fuzz::FuzzSupport::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::FuzzSupport::Text(data, size);
    std::string why;
    if (!engine::JsonLimits::CheckDepth(text, why)) return 0;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    std::shared_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(json, "fuzz.controller.json");
    if (!controller) std::abort();  // documented: never null
    if (controller->empty()) return 0;

    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Animated");
    engine::GameObject::Create("Arm")->transform()->SetParent(object->transform(), false);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    for (const auto& p : controller->parameters()) animator->SetFloat(p.name, 1.0f);
    for (int i = 0; i < 8; ++i) world.Step(i % 2 ? 0.25f : 1.0f / 60.0f);
    return 0;
}
