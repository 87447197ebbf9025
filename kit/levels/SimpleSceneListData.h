#pragma once
// An authored level list with one scene per level, framed by a start and a final scene.
#include <vector>

#include "kit/levels/SceneReference.h"

namespace VTGameplay {

class SimpleSceneListData {
public:
    struct SceneData {
        SceneReference scene;  // the level's scene
        template <class V>
        void Reflect(V& v) {
            v.Field("scene", scene);
        }
    };

    // The index of the level to play for `levelIndex` (the last levels loop); -1 for an empty list.
    int LoopedLevel(int levelIndex, int loopedLevelbuffer) const;
    // The scene of the looped level; none (logged) for an empty list.
    SceneReference GetScene(int levelIndex, int loopedLevelbuffer) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("startScene", startScene);
        v.Field("finalScene", finalScene);
        v.Field("levels", levels);
    }

    SceneReference startScene;      // loaded before every level; may be unset
    SceneReference finalScene;      // loaded after every level; may be unset
    std::vector<SceneData> levels;  // one entry per level
};

}  // namespace VTGameplay
