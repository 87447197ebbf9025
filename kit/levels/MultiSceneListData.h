#pragma once
// An authored level list with several scenes per level (stages or chunks), framed by a start
// and a final scene, with an optional scene between chunks.
#include <string>
#include <vector>

#include "kit/levels/SceneReference.h"
#include "kit/levels/StageDifficultyData.h"

namespace VTGameplay {

class MultiSceneListData {
public:
    struct SceneData {
        std::string clientId;                // the level's id for the game's own use
        std::vector<SceneReference> scenes;  // the level's stages or chunks, in order
        template <class V>
        void Reflect(V& v) {
            v.Field("clientId", clientId);
            v.Field("scenes", scenes);
        }
    };

    // The index of the level to play for `levelIndex` (the last levels loop); -1 for an empty list.
    int LoopedLevel(int levelIndex, int loopedLevelbuffer) const;
    // The scenes of the looped level; none (logged) for an empty list.
    std::vector<SceneReference> GetScenes(int levelIndex, int loopedLevelbuffer) const;
    // The clientId of the looped level; "" (logged) for an empty list.
    std::string GetClientId(int stageIndex, int loopedLevelBuffer) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("isDifficultyScaleData", isDifficultyScaleData);
        v.Field("stageDifficultyData", stageDifficultyData);
        v.Field("startScene", startScene);
        v.Field("inbetweenScene", inbetweenScene);
        v.Field("finalScene", finalScene);
        v.Field("levels", levels);
    }

    bool isDifficultyScaleData = false;
    StageDifficultyData stageDifficultyData;  // data only
    SceneReference startScene;                // first scene of every level; may be unset
    SceneReference inbetweenScene;            // between two chunks; may be unset
    SceneReference finalScene;                // last scene of every level; may be unset
    std::vector<SceneData> levels;
};

}  // namespace VTGameplay
