#include "game/flow/LevelFlow.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "game/flow/GameplayEvents.h"
#include "kit/levels/GameProgressManager.h"
#include "kit/levels/LevelOrderManager.h"
#include "kit/levels/SceneHandler.h"
#include "services/Vostel.h"

using VTGameplay::GameProgressManager;
using VTGameplay::LevelOrderManager;
using VTGameplay::SceneHandler;

ENGINE_REGISTER_COMPONENT(LevelFlow)

void LevelFlow::Init() {
    GameProgressManager* progress = GameProgressManager::Instance();
    m_levelToPlay = GameProgressManager::CurrentLevel();
    if (s_requestedStartLevel >= 0) {
        if (progress && s_requestedStartLevel > GameProgressManager::CurrentLevel())
            progress->OverrideLevel(s_requestedStartLevel);
        m_levelToPlay = s_requestedStartLevel;
        s_requestedStartLevel = -1;
    }
}

void LevelFlow::OnEnable() { GameplayEvents::LevelComplete.Add(this, &LevelFlow::GameplayEvents_LevelComplete); }

void LevelFlow::OnDisable() { GameplayEvents::LevelComplete.Remove(this, &LevelFlow::GameplayEvents_LevelComplete); }

void LevelFlow::Start() {
    if (m_loadOnStart && m_loadedLevel < 0 && !m_loading) Load(m_levelToPlay, nullptr);
}

int LevelFlow::levelsReached() const { return GameProgressManager::CurrentLevel() + 1; }

void LevelFlow::SetLevelToPlay(int level) { m_levelToPlay = std::clamp(level, 0, levelsReached() - 1); }

bool LevelFlow::Play(Ready onReady) { return Load(m_levelToPlay, std::move(onReady)); }

bool LevelFlow::PlayLevel(int level, Ready onReady) {
    if (level < 0 || level >= levelsReached()) {
        engine::Debug::LogWarning("LevelFlow: level " + std::to_string(level + 1) + " has not been reached");
        return false;
    }
    if (m_loading) return false;
    m_levelToPlay = level;
    return Play(std::move(onReady));
}

bool LevelFlow::Load(int level, Ready onReady) {
    if (m_loading) return false;
    LevelOrderManager* order = LevelOrderManager::Instance();
    SceneHandler* handler = SceneHandler::Instance();
    if (!order || !handler) return false;
    std::vector<std::string> scenes = order->GetScenesInternal(level);
    if (scenes.empty()) {
        engine::Debug::LogError("LevelFlow: level " + std::to_string(level + 1) + " has no scenes");
        return false;
    }
    // The previous level goes first, in the same frame: its objects are gone before the new
    // pieces wake, so the level's singletons (its camera director) are the new ones.
    if (handler->IsScenarioLoaded(m_scenarioKey)) handler->UnloadScenario(m_scenarioKey);
    m_loading = true;
    m_loadedLevel = -1;
    engine::Ref<LevelFlow> self(this);
    // Every level starts at the origin: the pieces do not drift further out level after level.
    handler->LoadScenario(
        m_scenarioKey, scenes,
        [self, level, onReady] {
            if (LevelFlow* flow = self.get()) {
                flow->m_loading = false;
                flow->m_loadedLevel = level;
            }
            GameplayEvents::SendLevelGeneratedEvent();
            if (onReady) onReady();
        },
        true);
    return true;
}

void LevelFlow::GameplayEvents_LevelComplete() {
    if (m_loadedLevel < 0) return;
    m_lastCompletedLevel = m_loadedLevel;
    // A replayed earlier level does not move the progress back (or forward).
    if (m_loadedLevel == GameProgressManager::CurrentLevel()) {
        if (GameProgressManager* progress = GameProgressManager::Instance()) progress->CompleteStage(1);
    }
    m_levelToPlay = std::min(m_loadedLevel + 1, GameProgressManager::CurrentLevel());
    // Progress must survive a crash or a kill after the finish, not only a clean quit.
    VTCore::Vostel::Save();
}
