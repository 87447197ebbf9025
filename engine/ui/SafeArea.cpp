/*
 * Turns the safe area from pixels into anchor fractions and zeroes both offsets, remembering the
 * area and screen size so that an unchanged screen costs only a comparison.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SafeArea)

void SafeArea::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect area = Screen::safeArea();
    int w = Screen::width(), h = Screen::height();
    if (area == m_applied && w == m_appliedWidth && h == m_appliedHeight) return;
    m_applied = area;
    m_appliedWidth = w;
    m_appliedHeight = h;
    // An axis that does not conform keeps 0 to 1, the parent's full span.
    Vector2 min{0, 0}, max{1, 1};
    if (m_conformX) {
        // An area from 50 to 950 on a screen 1000 wide gives 0.05 and 0.95.
        min.x = area.xMin() / static_cast<float>(w);
        max.x = area.xMax() / static_cast<float>(w);
    }
    if (m_conformY) {
        min.y = area.yMin() / static_cast<float>(h);
        max.y = area.yMax() / static_cast<float>(h);
    }
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

}  // namespace engine
