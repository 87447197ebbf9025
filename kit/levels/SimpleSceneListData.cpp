/*
 * Picks a level's scene from the authored list, after LoopedLevelIndex has mapped the requested
 * level to an entry.
 */
#include "kit/levels/SimpleSceneListData.h"

#include "engine/core/Debug.h"
#include "kit/levels/LoopedLevelIndex.h"

namespace VTGameplay {

int SimpleSceneListData::LoopedLevel(int levelIndex, int loopedLevelbuffer) const {
    return LoopedLevelIndex(levelIndex, static_cast<int>(levels.size()), loopedLevelbuffer);
}

SceneReference SimpleSceneListData::GetScene(int levelIndex, int loopedLevelbuffer) const {
    int i = LoopedLevel(levelIndex, loopedLevelbuffer);
    // Must come before the lookup, because -1 cast to size_t would be a huge index.
    if (i < 0) {
        engine::Debug::LogError("SimpleSceneListData: the level list is empty");
        return {};
    }
    return levels[static_cast<size_t>(i)].scene;
}

}  // namespace VTGameplay
