#pragma once
// Keeps a fixed set of ranking cells up to date with the ranking; when the local player is ranked
// below them, an extra cell shows the player with their position.
#include <vector>

#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace VTGameplay {

class RankingCell;

class RealTimeRankingWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Refills the cells from the current order.
    void UpdateRanking();

    void SetElements(std::vector<RankingCell*> cells);
    void SetExtraElement(RankingCell* cell) { m_extraElement = cell; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_elements", m_elements);
        v.Field("m_extraElement", m_extraElement);
    }

private:
    std::vector<engine::Ref<RankingCell>> m_elements;  // one cell per top position
    engine::Ref<RankingCell> m_extraElement;           // the local player's cell below them (optional)
};

}  // namespace VTGameplay
