// Mixer files: build the mixer, then move it through its snapshots and exposed parameters.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/audio/AudioMixer.h"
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
    std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::FromJson(json, "fuzz.mixer.json");
    if (!mixer) {
        if (json.is_object()) std::abort();  // documented: null only for a document that is not an object
        return 0;
    }
    if (!mixer->master()) std::abort();
    for (const auto& name : mixer->exposedParameters()) mixer->SetFloat(name, -6.0f);
    for (const auto& group : mixer->FindMatchingGroups(""))
        if (auto snapshot = mixer->FindSnapshot(group->name())) snapshot->TransitionTo(0.5f);
    mixer->Advance(0.25f);
    for (const auto& group : mixer->FindMatchingGroups("")) (void)group->EffectiveGain();
    return 0;
}
