#pragma once
// Conversions between screen pixels and the local space of a UI element.
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the element's local space (origin at its pivot); false when the element's
    // plane is edge-on.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint);
    // Where a local point of the element is on screen.
    static Vector2 LocalPointToScreenPoint(RectTransform* rect, Vector2 localPoint);
};

}  // namespace engine
