#pragma once
// Places its children in a grid of equal cells, filling rows (or columns) from a start corner.
// The number of columns (or rows) can be fixed or follow from the group's width.
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { m_startCorner = c; }
    Axis startAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { m_startAxis = a; }
    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s) { m_cellSize = s; }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) { m_spacing = s; }
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { m_constraint = c; }
    int constraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n) { m_constraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
        v.Field("m_startCorner", m_startCorner);
        v.Field("m_startAxis", m_startAxis);
        v.Field("m_cellSize", m_cellSize);
        v.Field("m_spacing", m_spacing);
        v.Field("m_constraint", m_constraint);
        v.Field("m_constraintCount", m_constraintCount);
    }

private:
    void SetCellsAlongAxis(int axis);

    Corner m_startCorner = Corner::UpperLeft;        // where the first child goes
    Axis m_startAxis = Axis::Horizontal;             // fill rows first (or columns)
    Vector2 m_cellSize{100, 100};                    // size of every cell, units
    Vector2 m_spacing;                               // gaps between cells, units
    Constraint m_constraint = Constraint::Flexible;  // what fixes the grid's shape
    int m_constraintCount = 2;                       // columns or rows when fixed
};

}  // namespace engine
