#pragma once
// Turns a level number (and a stage number) into the ordered scene names to load, from one of
// two authored level lists; once the list is exhausted its last levels repeat.
//
//   auto scenes = LevelOrderManager::Instance()->GetScenesInternal(GameProgressManager::CurrentLevel());
//   SceneHandler::Instance()->LoadScenario("level", scenes, onLoaded, true);
#include <cstdint>
#include <string>
#include <vector>

#include "kit/levels/MultiSceneListData.h"
#include "kit/levels/OrderType.h"
#include "kit/levels/SimpleSceneListData.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class LevelOrderManager : public VTCore::Utils::MonoSingleton<LevelOrderManager> {
public:
    // Holds the loop buffer to the number of levels of the list in use.
    void Init() override;
    // Authoring check of the settings: the loop buffer is held to 1..99999.
    void OnValidate();

    // The scene names of the level (and stage), in load order. Unset names are skipped. An empty
    // list, or a stage outside the level, is a caller error: logged, and the answer is empty.
    std::vector<std::string> GetScenesInternal(int level, int stage = 0) const;
    // 1 for LEVELS; otherwise the number of scenes of the level in the multi list.
    int GetLevelSizeInternal(int level) const;
    // For LEVELS the name of the level's scene; "" (none) for every other order.
    std::string GetUniqueIdInternal(int level, int stage = 0) const;
    // Appends the scene's name unless it is unset.
    static void AddScene(const SceneReference& scene, std::vector<std::string>& list);

    OrderType Order() const { return m_order; }
    int32_t loopedLevelBuffer() const { return m_loopedLevelBuffer; }
    // The number of levels in the list that the order selects.
    int LevelCount() const;
    const SimpleSceneListData& simpleList() const { return m_simpleList; }
    const MultiSceneListData& multiList() const { return m_multiList; }
    // For set-ups in code (tests, tools); a scene sets these as fields.
    void Configure(OrderType order, int32_t loopedLevelBuffer, SimpleSceneListData simple, MultiSceneListData multi);

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<LevelOrderManager>::Reflect(v);
        v.Field("m_simpleList", m_simpleList);
        v.Field("m_multiList", m_multiList);
        v.Field("m_randomSeedFudge", m_randomSeedFudge);
        v.Field("m_loopedLevelBuffer", m_loopedLevelBuffer);
        v.Field("m_order", m_order);
    }

private:
    SimpleSceneListData m_simpleList;       // used when the order is LEVELS
    MultiSceneListData m_multiList;         // used for every other order
    int32_t m_randomSeedFudge = 0;          // stored setting; nothing reads it
    int32_t m_loopedLevelBuffer = 1;        // how many of the last levels repeat past the end
    OrderType m_order = OrderType::LEVELS;  // which list and which assembly rule
};

}  // namespace VTGameplay
