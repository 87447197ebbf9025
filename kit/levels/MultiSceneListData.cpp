/*
 * Finds the list entry for a level number and returns a copy of its scenes or its id; both lookups
 * go through LoopedLevel, so they agree on the entry.
 */
#include "kit/levels/MultiSceneListData.h"

#include "engine/core/Debug.h"
#include "kit/levels/LoopedLevelIndex.h"

namespace VTGameplay {

int MultiSceneListData::LoopedLevel(int levelIndex, int loopedLevelbuffer) const {
    // With 5 levels and a buffer of 2, indexes 5, 6 and 7 give 3, 4 and 3.
    return LoopedLevelIndex(levelIndex, static_cast<int>(levels.size()), loopedLevelbuffer);
}

std::vector<SceneReference> MultiSceneListData::GetScenes(int levelIndex, int loopedLevelbuffer) const {
    int i = LoopedLevel(levelIndex, loopedLevelbuffer);
    if (i < 0) {
        engine::Debug::LogError("MultiSceneListData: the level list is empty");
        return {};
    }
    return levels[static_cast<size_t>(i)].scenes;
}

std::string MultiSceneListData::GetClientId(int stageIndex, int loopedLevelBuffer) const {
    int i = LoopedLevel(stageIndex, loopedLevelBuffer);
    if (i < 0) {
        engine::Debug::LogError("MultiSceneListData: the level list is empty");
        return {};
    }
    return levels[static_cast<size_t>(i)].clientId;
}

}  // namespace VTGameplay
