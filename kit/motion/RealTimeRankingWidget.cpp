/*
 * Fills a fixed list of cells from Ranking's current order, position i going to cell i, at Awake
 * and again whenever Ranking raises RankingChanged. The pass over the cells also notes whether the
 * local player was shown in one of them, which decides whether the extra cell is needed.
 */
#include "kit/motion/RealTimeRankingWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::RealTimeRankingWidget)

namespace VTGameplay {

void RealTimeRankingWidget::Awake() {
    Ranking::RankingChanged.Add(this, &RealTimeRankingWidget::UpdateRanking);
    UpdateRanking();
}

void RealTimeRankingWidget::OnDestroy() {
    // Pairs with the Add in Awake, so the event does not call into a destroyed widget.
    Ranking::RankingChanged.Remove(this, &RealTimeRankingWidget::UpdateRanking);
    BaseBehaviour::OnDestroy();
}

void RealTimeRankingWidget::SetElements(std::vector<RankingCell*> cells) {
    m_elements.clear();
    for (RankingCell* c : cells) m_elements.emplace_back(c);
}

void RealTimeRankingWidget::UpdateRanking() {
    const auto& players = Ranking::RankedPlayers();
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* cell = m_elements[i].get();
        if (!cell) continue;
        // With 3 players and 5 cells, cells 0 to 2 are filled and cells 3 and 4 are hidden.
        const bool shown = players.size() > i;
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        cell->Init(players[i], static_cast<int>(i));
        localShown = localShown || players[i]->IsLocalPlayer();
    }
    RankingCell* extra = m_extraElement.get();
    if (!extra) return;
    if (localShown) {
        extra->gameObject()->SetActive(false);
        return;
    }
    int localIndex = -1;
    // The search starts just past the cells: with 5 cells and the local player in eighth place,
    // localIndex becomes 7.
    for (size_t i = m_elements.size(); i < players.size(); ++i)
        if (players[i]->IsLocalPlayer()) localIndex = static_cast<int>(i);
    // With no local player ranked there is nothing to show; a stale row would mislead.
    extra->gameObject()->SetActive(localIndex >= 0);
    if (localIndex >= 0) extra->Init(players[static_cast<size_t>(localIndex)], localIndex);
}

}  // namespace VTGameplay
