#pragma once
// The experience table (authored): one entry per level with the XP needed to leave it and the
// reward number reported on reaching it. There is no formula: the curve is the table. Loaded from
// a JSON record under the resources ("Data/Experience/ExpData").
#include <cstdint>
#include <string>
#include <vector>

namespace VTGameplay {

struct LevelData {
    int32_t nextLevelXP = 0;  // XP needed to leave the level (> 0)
    int32_t reward = 0;       // reward number reported on reaching the level (>= 0)

    template <class V>
    void Reflect(V& v) {
        v.Field("nextLevelXP", nextLevelXP);
        v.Field("reward", reward);
    }
};

struct ExpData {
    std::vector<LevelData> levelData;  // one entry per level; at least one

    // The table at resource path `path`, checked; an empty table with one logged error naming the
    // path when it is missing, unreadable, empty or impossible (a target that is not positive, a
    // negative reward, or, for XP counted across levels, targets that do not grow).
    static ExpData Load(const std::string& path, bool accumulativeXP = true);
    // What makes the table impossible; "" when sound.
    std::string Problem(bool accumulativeXP) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("levelData", levelData);
    }
};

}  // namespace VTGameplay
