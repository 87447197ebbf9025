/*
 * Loads a level table from JSON and lets it through only if Problem finds nothing wrong. Each
 * failure is logged and gives an empty table, which Experience treats as having no levels, so
 * callers need no separate error result.
 */
#include "kit/economy/ExpData.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"

namespace VTGameplay {

ExpData ExpData::Load(const std::string& path, bool accumulativeXP) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Experience table \"" + path + "\" could not be loaded");
        return {};
    }
    ExpData data;
    std::string error;
    if (!engine::JsonUtility::FromJsonOverwrite(*text, data, &error, path)) {
        engine::Debug::LogError("Experience table \"" + path + "\" is unusable: " + error);
        return {};
    }
    if (std::string problem = data.Problem(accumulativeXP); !problem.empty()) {
        engine::Debug::LogError("Experience table \"" + path + "\" is unusable: " + problem);
        return {};
    }
    return data;
}

// Stops at the first fault, with levels numbered from 0. Totals of 100, 250, 250 fail at level 2
// when XP accumulates, but pass when each level counts its own XP. Strictly growing totals also
// keep the span that Experience::CurrentXPNormalized divides by positive.
std::string ExpData::Problem(bool accumulativeXP) const {
    if (levelData.empty()) return "it has no levels";
    for (size_t i = 0; i < levelData.size(); ++i) {
        const LevelData& l = levelData[i];
        std::string at = "level " + std::to_string(i);
        if (l.nextLevelXP <= 0) return at + " needs " + std::to_string(l.nextLevelXP) + " XP (must be positive)";
        if (l.reward < 0) return at + " has a negative reward";
        // Counted across levels, each target is a total: it must pass the one before.
        if (accumulativeXP && i > 0 && l.nextLevelXP <= levelData[i - 1].nextLevelXP)
            return at + " needs no more XP in total than the level before";
    }
    return "";
}

}  // namespace VTGameplay
