#pragma once
// The UI layer's frame work. Each frame, right after input is read, every canvas is laid out and
// the event system delivers pointer events; layout runs again after animation so that game code
// reading rectangles in LateUpdate sees this frame's values. The renderer calls Build after the 3D
// cameras; headless runs never do.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class EventSystem;

class UISystem {
public:
    // Lays out and emits every enabled canvas of the current world into `out` (cleared first):
    // canvases by sorting order, each tree depth-first in sibling order, with canvas-group alpha
    // multiplied in and rect masks as clip rectangles.
    static void Build(UIDrawList& out);
    // Lays out every enabled canvas now (safe areas, layout groups, content size fitters).
    static void UpdateLayout();
    // Every raycast target under a screen point, topmost first.
    static void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // The current world's event system (null without a world).
    static EventSystem* eventSystem();
    // Enabled canvases that sort on their own, in drawing order.
    static std::vector<Canvas*> SortedCanvases();

    // Called by canvases as they are enabled and disabled.
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
};

}  // namespace engine
