/*
 * Sizes and places equal cells in passes that depend on each other. Widths must be applied before
 * the vertical input pass, since a flexible grid counts its rows from the actual width. The
 * horizontal layout step just sizes the children; the vertical one positions them on both axes,
 * because the cell counts can depend on width and height together.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(m_rectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns, with 0.001 taken off so float error cannot add one. Seven
        // children in 3 rows give 2.332, so 3 columns.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children give a root of about 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(m_padding.horizontal());
    // The product counts a gap after every column, so one is taken off: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          pad + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(m_rectChildren.size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        // Needs the width the horizontal layout step left. Width 320 without padding, cells of 100
        // and spacing 10 give 330.001 / 110, so 3 columns, and 7 children then take 3 rows.
        float width = rectTransform()->rect().width;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - m_padding.horizontal() + m_spacing.x + 0.001f) /
                                                    (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    float h = static_cast<float>(m_padding.vertical()) + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(m_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions once both axes are known.
        for (RectTransform* child : m_rectChildren) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    // Past this point n is at least 1, which the std::clamp calls below need: their upper bound
    // must not be less than 1.
    if (n == 0) return;
    Rect r = rectTransform()->rect();
    float width = r.width, height = r.height;
    int cellCountX = 1, cellCountY = 1;
    // Adding one gap makes up for the last cell having none after it, and 0.001 stops an exact fit
    // from rounding down. A step of zero or less yields one cell instead of being divided by.
    auto fitting = [](float space, float pad, float cell, float gap) {
        return cell + gap <= 0.0f
                   ? 1
                   : std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        cellCountY = n > cellCountX ? n / cellCountX + (n % cellCountX > 0 ? 1 : 0) : 1;
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        cellCountX = n > cellCountY ? n / cellCountY + (n % cellCountY > 0 ? 1 : 0) : 1;
    } else {
        cellCountX = fitting(width, static_cast<float>(m_padding.horizontal()), m_cellSize.x, m_spacing.x);
        cellCountY = fitting(height, static_cast<float>(m_padding.vertical()), m_cellSize.y, m_spacing.y);
    }
    // Relies on the numeric order of Corner: odd values are right, values from 2 up are lower.
    // LowerLeft (2) gives 0 and 1.
    int cornerX = static_cast<int>(m_startCorner) % 2;
    int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (m_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limited to the children present, so 2 children in a 5-column grid are aligned as a block
        // 2 cells wide.
        actualCellCountX = std::clamp(cellCountX, 1, n);
        actualCellCountY =
            std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, n);
        actualCellCountX =
            std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{actualCellCountX * m_cellSize.x + (actualCellCountX - 1) * m_spacing.x,
                     actualCellCountY * m_cellSize.y + (actualCellCountY - 1) * m_spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (m_startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the block. With 3 columns filled by rows, child 3 is at column
        // 0, row 1, and a right-hand corner moves it to column 2.
        if (cornerX == 1) px = actualCellCountX - 1 - px;
        if (cornerY == 1) py = actualCellCountY - 1 - py;
        SetChildAlongAxis(m_rectChildren[i], 0, start.x + (m_cellSize.x + m_spacing.x) * px, m_cellSize.x);
        SetChildAlongAxis(m_rectChildren[i], 1, start.y + (m_cellSize.y + m_spacing.y) * py, m_cellSize.y);
    }
}

}  // namespace engine
