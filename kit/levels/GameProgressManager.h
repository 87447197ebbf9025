#pragma once
// The player's current level and stage, kept in the save store ("progress_manager_level",
// "progress_manager_stage", both counted from 0), and the announcement of completed levels.
#include <cstdint>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class GameProgressManager : public VTCore::Utils::MonoSingleton<GameProgressManager> {
public:
    using BasicDelegate = engine::Delegate<>;

    static inline const char* const kLevelKey = "progress_manager_level";
    static inline const char* const kStageKey = "progress_manager_stage";

    // Raised once per completed level, after the new level has been stored.
    static inline engine::Event<> LevelCompleted;

    // Reads the stored level and stage (0 when absent).
    void Init() override;

    // The singleton's values (0 when there is none, as after quitting).
    static int32_t CurrentLevel();
    static int32_t CurrentStage();

    // One stage more; when the stage reaches levelSize (> 0) the level is complete: the stage
    // goes back to 0, the level rises by one and LevelCompleted is raised. True then. `score` is
    // not used.
    bool CompleteStage(int levelSize = 1, int score = -1);
    void OverrideStage(int stage);
    void OverrideLevel(int level);
    // Hooks for the game; they change nothing.
    void StartStage() {}
    void FailStage(int score = -1) { (void)score; }

    int32_t currentLevel() const { return m_currentLevel; }
    int32_t currentStage() const { return m_currentStage; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<GameProgressManager>::Reflect(v);
    }

private:
    int32_t m_currentLevel = 0;  // counted from 0
    int32_t m_currentStage = 0;  // within the level, counted from 0
};

}  // namespace VTGameplay
