// Animation clip files: parse and build the clip, then sample every curve it has across and
// beyond its length.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/JsonLimits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::FuzzSupport::Text(data, size);
    std::string why;
    // The same gate the file loader applies before parsing.
    if (!engine::JsonLimits::CheckDepth(text, why)) return 0;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    std::shared_ptr<engine::AnimationClip> clip = engine::AnimationClip::FromJson(json, "fuzz.anim.json");
    if (!clip) std::abort();  // documented: never null
    const float length = clip->length();
    for (const auto& curve : clip->curves())
        for (float t : {-1.0f, 0.0f, length * 0.5f, length, length * 2.0f + 1.0f, 1e30f, -1e30f})
            (void)curve.curve.Evaluate(t);
    return 0;
}
