/*
 * Reads a text resource, fills a new CosmeticData from it through its Reflect, and hands the
 * record out once it has parsed and carries a clientID.
 */
#include "kit/economy/CosmeticData.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"

namespace VTGameplay {

std::shared_ptr<CosmeticData> CosmeticData::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Cosmetic data \"" + path + "\" could not be loaded");
        return nullptr;
    }
    auto data = std::make_shared<CosmeticData>();
    std::string error;
    if (!engine::JsonUtility::FromJsonOverwrite(*text, *data, &error, path)) {
        engine::Debug::LogError("Cosmetic data \"" + path + "\" is unusable: " + error);
        return nullptr;
    }
    // No other field is checked here, but CosmeticManager matches items by clientID, so a record
    // without one could not be looked up.
    if (data->clientID.empty()) {
        engine::Debug::LogError("Cosmetic data \"" + path + "\" is unusable: it has no clientID");
        return nullptr;
    }
    return data;
}

}  // namespace VTGameplay
