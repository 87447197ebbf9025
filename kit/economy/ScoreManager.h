#pragma once
// The score of the run in progress, the best score since the app started and the best score ever,
// per placement (a named score table chosen by the caller). Bests ever are kept in the save store
// under "best_score" with the placement as sub-key; bests since the start live in memory only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class ScoreManager : public VTCore::Utils::MonoSingleton<ScoreManager> {
public:
    using IntDelegate = engine::Delegate<int>;
    using BasicDelegate = engine::Delegate<>;

    // The default placement's name, as stored in existing saves.
    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* SAVE_KEY = "best_score";

    static inline engine::Event<int> ScoreChanged;  // the new score
    static inline engine::Event<> PlacementChanged;

    void Init() override { InternalInit(); }
    // Score 0, this placement's bests loaded; raises nothing.
    void InternalInit();

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& ScorePlacement() const { return m_scorePlacement; }

    // Switches to another placement (ordinal comparison): score 0, its bests loaded, then
    // PlacementChanged. The current placement changes nothing.
    void ChangePlacement(const std::string& newPlacement);
    // Raises ScoreChanged even for 0. Saturates at the 32-bit limits.
    void AddScore(int addScore);
    // Raises ScoreChanged only when the score changes.
    void SetScore(int newScore);
    // Closes a run: new bests (strictly greater) are kept, the best ever is stored; the score
    // returns to 0 without an event.
    void UpdateScores();
    // The best ever of `placement`; no placement or the current one: BestScore().
    int GetBestScore(const std::optional<std::string>& placement = std::nullopt) const;

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<ScoreManager>::Reflect(v);
    }

private:
    int m_score = 0;                                // score of the run in progress
    int m_bestScore = 0;                            // best ever for the current placement
    int m_bestSessionScore = 0;                     // best since the app started, current placement
    std::string m_scorePlacement = DEFAULT;         // current placement
    std::map<std::string, int> m_sessionScoreSave;  // placement -> best since the app started (memory only)
};

}  // namespace VTGameplay
