/*
 * Builds the table once, in Start, with one cell per participant under the layout. Rows are not
 * updated here when the ranking changes later.
 */
#include "kit/motion/RankingWidget.h"

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::RankingWidget)

using namespace engine;

namespace VTGameplay {

void RankingWidget::Start() {
    if (!m_cellModel || !m_layout) {
        Debug::LogError("RankingWidget on '" + name() + "' needs a cell template and a layout");
        return;
    }
    // The order is that of the last sort; participants registered since then stand at the end
    // until LateUpdate runs.
    const auto& players = Ranking::RankedPlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        RankingCell* cell = engine::Instantiate(m_cellModel.get(), m_layout->transform(), false);
        if (cell) cell->Init(players[i], static_cast<int>(i));
    }
}

}  // namespace VTGameplay
