/*
 * Builds the list of scene names for a level from whichever of two level lists the order setting
 * selects. The lists themselves fold a level number past their end back into range, using the loop
 * buffer passed with each lookup, so callers may hand in a level that keeps rising. Configure
 * replaces the settings and bounds the buffer again, while the queries only read them.
 */
#include "kit/levels/LevelOrderManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::LevelOrderManager)

namespace VTGameplay {

// With 5 levels a buffer of 8 becomes 5. With an empty list it becomes 0, but the queries return
// before a lookup would use it.
void LevelOrderManager::Init() { m_loopedLevelBuffer = std::min<int32_t>(LevelCount(), m_loopedLevelBuffer); }

void LevelOrderManager::OnValidate() { m_loopedLevelBuffer = std::clamp<int32_t>(m_loopedLevelBuffer, 1, 99999); }

void LevelOrderManager::Configure(OrderType order, int32_t loopedLevelBuffer, SimpleSceneListData simple,
                                  MultiSceneListData multi) {
    m_order = order;
    m_loopedLevelBuffer = loopedLevelBuffer;
    m_simpleList = std::move(simple);
    m_multiList = std::move(multi);
    // The order and both lists must be in place by now, because Init bounds the buffer by the size
    // of the list that m_order selects.
    OnValidate();
    Init();
}

int LevelOrderManager::LevelCount() const {
    return static_cast<int>(m_order == OrderType::LEVELS ? m_simpleList.levels.size() : m_multiList.levels.size());
}

void LevelOrderManager::AddScene(const SceneReference& scene, std::vector<std::string>& list) {
    if (scene.Exists()) list.push_back(scene.GetName());
}

std::vector<std::string> LevelOrderManager::GetScenesInternal(int level, int stage) const {
    std::vector<std::string> out;
    switch (m_order) {
        case OrderType::LEVELS: {
            if (m_simpleList.levels.empty()) {
                engine::Debug::LogError("LevelOrderManager: the level list is empty");
                return {};
            }
            AddScene(m_simpleList.startScene, out);
            AddScene(m_simpleList.GetScene(level, m_loopedLevelBuffer), out);
            AddScene(m_simpleList.finalScene, out);
            return out;
        }
        case OrderType::LEVELS_WITH_STAGES: {
            if (m_multiList.levels.empty()) {
                engine::Debug::LogError("LevelOrderManager: the level list is empty");
                return {};
            }
            std::vector<SceneReference> scenes = m_multiList.GetScenes(level, m_loopedLevelBuffer);
            // The stage is checked against the looped level, the one really played: if that has
            // two scenes, stages 0 and 1 pass and 2 is refused.
            if (stage < 0 || stage >= static_cast<int>(scenes.size())) {
                engine::Debug::LogError("LevelOrderManager: level " + std::to_string(level) + " has no stage " +
                                        std::to_string(stage));
                return {};
            }
            AddScene(m_multiList.startScene, out);
            AddScene(scenes[static_cast<size_t>(stage)], out);
            AddScene(m_multiList.finalScene, out);
            return out;
        }
        case OrderType::LEVELS_WITH_CHUNKS: {
            if (m_multiList.levels.empty()) {
                engine::Debug::LogError("LevelOrderManager: the level list is empty");
                return {};
            }
            std::vector<SceneReference> scenes = m_multiList.GetScenes(level, m_loopedLevelBuffer);
            AddScene(m_multiList.startScene, out);
            for (size_t i = 0; i < scenes.size(); ++i) {
                // Scenes A, B and C with in-between X give start, A, X, B, X, C, final, so X never
                // stands next to the start or final scene.
                if (i > 0) AddScene(m_multiList.inbetweenScene, out);
                AddScene(scenes[i], out);
            }
            AddScene(m_multiList.finalScene, out);
            return out;
        }
        case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
            return {};
    }
    return {};
}

int LevelOrderManager::GetLevelSizeInternal(int level) const {
    if (m_order == OrderType::LEVELS) return 1;
    // Answered before the lookup, which would log an error for an empty list. The size below
    // counts unset scenes too, although GetScenesInternal leaves them out.
    if (m_multiList.levels.empty()) return 0;
    return static_cast<int>(m_multiList.GetScenes(level, m_loopedLevelBuffer).size());
}

std::string LevelOrderManager::GetUniqueIdInternal(int level, int stage) const {
    (void)stage;
    if (m_order != OrderType::LEVELS || m_simpleList.levels.empty()) return {};
    // Repeated levels share an id: with 5 levels and a buffer of 2, level 5 gets the name of level
    // 3.
    return m_simpleList.GetScene(level, m_loopedLevelBuffer).GetName();
}

}  // namespace VTGameplay
