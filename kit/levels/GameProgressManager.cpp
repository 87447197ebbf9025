/*
 * Counts stages and levels in memory and, once Init has read them from the save store, writes
 * every later change straight back to it.
 */
#include "kit/levels/GameProgressManager.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::GameProgressManager)

using VTCore::Vostel;

namespace VTGameplay {

void GameProgressManager::Init() {
    // A negative value can only come from a damaged or hand-edited save: it counts as the start.
    m_currentLevel = std::max(0, Vostel::GetInt(kLevelKey, 0));
    m_currentStage = std::max(0, Vostel::GetInt(kStageKey, 0));
}

int32_t GameProgressManager::CurrentLevel() {
    GameProgressManager* self = Instance();
    return self ? self->m_currentLevel : 0;
}

int32_t GameProgressManager::CurrentStage() {
    GameProgressManager* self = Instance();
    return self ? self->m_currentStage : 0;
}

bool GameProgressManager::CompleteStage(int levelSize, int score) {
    (void)score;
    ++m_currentStage;
    Vostel::SetInt(kStageKey, m_currentStage);
    // With levelSize 3, stage 1 becomes 2 and the level goes on; stage 2 becomes 3, so stage 0 is
    // stored and the level rises by one. With a levelSize of 0 or less the level never completes
    // and the stage keeps counting up.
    if (levelSize > 0 && m_currentStage >= levelSize) {
        OverrideStage(0);
        ++m_currentLevel;
        Vostel::SetInt(kLevelKey, m_currentLevel);
        LevelCompleted.Raise();
        return true;
    }
    return false;
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
    Vostel::SetInt(kStageKey, m_currentStage);
}

void GameProgressManager::OverrideLevel(int level) {
    m_currentLevel = level;
    Vostel::SetInt(kLevelKey, m_currentLevel);
}

}  // namespace VTGameplay
