#pragma once
// The score, the best score and the best score since the app started, in one of three roles: on
// the start screen, during the game (following each new score) and on the game-over screen, where
// it closes the run, tags a new best and plays the record sound.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "services/BaseBehaviour.h"

namespace engine {
class GameObject;
}

namespace VTUserInterface {

class ScoreWidget : public VTCore::Utils::BaseBehaviour {
public:
    enum class TYPE : int32_t { START = 0, GAME = 1, GAMEOVER = 2 };

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The score manager's events.
    void ScoreManager_ScoreChanged(int newValue);
    void ScoreManager_PlacementChanged() { Initialise(); }

    void SetRole(TYPE where) { m_where = where; }
    void SetTexts(engine::Text* score, engine::Text* best, engine::Text* sessionBest) {
        m_score = score;
        m_bestScore = best;
        m_sessionBestScore = sessionBest;
    }
    void SetTags(engine::GameObject* bestTag, engine::GameObject* dailyBestTag) {
        m_bestTag = bestTag;
        m_dailyBestTag = dailyBestTag;
    }
    void SetUseUpdatedRecords(bool use) { m_useUpdatedRecords = use; }
    std::vector<engine::Ref<engine::GameObject>>& toDisableOnBest() { return m_toDisableOnBest; }
    std::vector<engine::Ref<engine::GameObject>>& toDisableOnSessionBest() { return m_toDisableOnSessionBest; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_where", m_where);
        v.Field("m_tallyScore", m_tallyScore);
        v.Field("m_score", m_score);
        v.Field("m_bestScore", m_bestScore);
        v.Field("m_sessionBestScore", m_sessionBestScore);
        v.Field("m_suffix", m_suffix);
        v.Field("m_tallyBests", m_tallyBests);
        v.Field("m_useUpdatedRecords", m_useUpdatedRecords);
        v.Field("m_bestTag", m_bestTag);
        v.Field("m_dailyBestTag", m_dailyBestTag);
        v.Field("m_toDisableOnBest", m_toDisableOnBest);
        v.Field("m_toDisableOnSessionBest", m_toDisableOnSessionBest);
    }

private:
    void Initialise();
    void InitialiseGameOver();
    void Write(engine::Text* text, int value);

    TYPE m_where = TYPE::START;                      // the screen this widget is on
    bool m_tallyScore = true;                        // kept; steers nothing
    engine::Ref<engine::Text> m_score;               // the run's score; optional
    engine::Ref<engine::Text> m_bestScore;           // the best ever; optional
    engine::Ref<engine::Text> m_sessionBestScore;    // the best since the app started; optional
    std::string m_suffix;                            // written after each number
    bool m_tallyBests = true;                        // kept; steers nothing
    bool m_useUpdatedRecords = false;                // game over: close the run before writing the texts
    engine::Ref<engine::GameObject> m_bestTag;       // shown on a new best; optional
    engine::Ref<engine::GameObject> m_dailyBestTag;  // shown on a best since the start that is no best ever
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnBest;         // shown unless there is a new best
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnSessionBest;  // shown unless the start's best is beaten
    bool m_started = false;                                                 // first activation done, subscribed
};

}  // namespace VTUserInterface
