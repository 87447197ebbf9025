/*
 * Writes score texts by role and, on the game-over screen, closes the run with UpdateScores. Start
 * subscribes and fills the texts; later activations and PlacementChanged go through Initialise
 * again, which branches on m_where. In the GAME role ScoreChanged writes the running score
 * directly. The role must be set before Start and then stay, because OnDestroy uses it to decide
 * which handlers to remove.
 */
#include "kit/ui/ScoreWidget.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "kit/economy/ScoreManager.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using VTGameplay::ScoreManager;

namespace VTUserInterface {

void ScoreWidget::Start() {
    if (m_where == TYPE::GAME) ScoreManager::ScoreChanged.Add(this, &ScoreWidget::ScoreManager_ScoreChanged);
    ScoreManager::PlacementChanged.Add(this, &ScoreWidget::ScoreManager_PlacementChanged);
    Initialise();
    m_started = true;
}

// The first activation is left to Start, which fills the texts itself; without the flag the
// game-over role would close the run twice.
void ScoreWidget::OnEnable() {
    if (m_started) Initialise();
}

void ScoreWidget::OnDestroy() {
    if (m_started) {
        if (m_where == TYPE::GAME) ScoreManager::ScoreChanged.Remove(this, &ScoreWidget::ScoreManager_ScoreChanged);
        ScoreManager::PlacementChanged.Remove(this, &ScoreWidget::ScoreManager_PlacementChanged);
    }
    BaseBehaviour::OnDestroy();
}

void ScoreWidget::ScoreManager_ScoreChanged(int newValue) { Write(m_score.get(), newValue); }

void ScoreWidget::Write(engine::Text* text, int value) {
    if (text) text->SetText(engine::ToString(value) + m_suffix);
}

void ScoreWidget::Initialise() {
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager) return;
    if (m_where == TYPE::GAMEOVER) {
        InitialiseGameOver();
        return;
    }
    Write(m_score.get(), 0);
    Write(m_bestScore.get(), manager->BestScore());
    Write(m_sessionBestScore.get(), manager->BestSessionScore());
}

// Initialise has already checked the manager, so it is used here unchecked.
void ScoreWidget::InitialiseGameOver() {
    ScoreManager* manager = ScoreManager::Instance();
    // Read before the run is closed: the texts show the run against the records it was played for.
    const int s = manager->Score();
    const int b = manager->BestScore();
    const int d = manager->BestSessionScore();
    // An equalled record is not a new one. With a best of 150 and a session best of 100, a run of
    // 120 shows only the daily tag and hides the session list; 160 shows only the best tag and
    // hides both lists.
    const bool newBest = b < s;

    if (m_bestTag) m_bestTag->SetActive(newBest);
    if (newBest) {
        VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
        if (audio && audio->AudioSoundList())
            VTCore::Vostel::PlaySFX(audio->AudioSoundList()->NewRecord, 0, true, false, nullptr, 2, 1.0f);
    }
    if (m_dailyBestTag) m_dailyBestTag->SetActive(!newBest && d < s);
    for (auto& o : m_toDisableOnBest)
        if (o) o->SetActive(!newBest);
    for (auto& o : m_toDisableOnSessionBest)
        if (o) o->SetActive(d >= s);

    if (m_useUpdatedRecords) manager->UpdateScores();
    Write(m_score.get(), s);
    Write(m_bestScore.get(), b);
    Write(m_sessionBestScore.get(), d);
    if (!m_useUpdatedRecords) manager->UpdateScores();
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::ScoreWidget)
