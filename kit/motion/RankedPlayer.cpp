/*
 * Ties a participant's lifetime to its place in the ranking and reports point changes, leaving the
 * sorting to Ranking.
 */
#include "kit/motion/RankedPlayer.h"

#include "engine/core/Reflect.h"
#include "kit/motion/Ranking.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::RankedPlayer)

namespace VTGameplay {

void RankedPlayer::Awake() { Ranking::RegisterElement(this); }

void RankedPlayer::OnDestroy() {
    // Ranking keeps raw pointers, so the entry must go before this object does.
    Ranking::DeregisterElement(this);
    BaseBehaviour::OnDestroy();
}

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer) {
    m_name = name;
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int32_t points) {
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int32_t points) {
    m_points = points;
    Ranking::ScoreChanged();
}

}  // namespace VTGameplay
