/*
 * Measures the running score against two bests for the current placement, one held in a memory map
 * and one in Vostel. AddScore and SetScore touch only the running score, so UpdateScores has to
 * run before ChangePlacement or Init, which discard it.
 */
#include "kit/economy/ScoreManager.h"

#include "engine/core/Reflect.h"
#include "kit/economy/Saturate.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::ScoreManager)

namespace VTGameplay {

void ScoreManager::InternalInit() {
    m_score = 0;
    auto it = m_sessionScoreSave.find(m_scorePlacement);
    // A placement with no entry starts at 0, so a run has to score above 0 to become its session
    // best.
    m_bestSessionScore = it != m_sessionScoreSave.end() ? it->second : 0;
    m_bestScore = VTCore::Vostel::GetInt(SAVE_KEY, 0, m_scorePlacement);
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    m_scorePlacement = newPlacement;
    InternalInit();
    PlacementChanged.Raise();
}

void ScoreManager::AddScore(int addScore) {
    m_score = Saturate::Add(m_score, addScore);
    ScoreChanged.Raise(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    ScoreChanged.Raise(newScore);
}

void ScoreManager::UpdateScores() {
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        VTCore::Vostel::SetInt(SAVE_KEY, m_bestScore, m_scorePlacement);
    }
    // Tested apart from the best ever: with a best of 100 and a session best of 40, a run of 60
    // updates only the session.
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int ScoreManager::GetBestScore(const std::optional<std::string>& placement) const {
    if (!placement || *placement == m_scorePlacement) return m_bestScore;
    return VTCore::Vostel::GetInt(SAVE_KEY, 0, *placement);
}

}  // namespace VTGameplay
