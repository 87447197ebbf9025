#pragma once
// A full ranking table, built once on first activation: one copy of the cell template per ranked
// participant, in ranking order, under a vertical layout.
#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace VTGameplay {

class RankingCell;

class RankingWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Start() override;

    void SetCellModel(RankingCell* cell) { m_cellModel = cell; }
    void SetLayout(engine::VerticalLayoutGroup* layout) { m_layout = layout; }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_cellModel", m_cellModel);
        v.Field("m_layout", m_layout);
    }

private:
    engine::Ref<RankingCell> m_cellModel;               // the cell template
    engine::Ref<engine::VerticalLayoutGroup> m_layout;  // holds the cells
};

}  // namespace VTGameplay
