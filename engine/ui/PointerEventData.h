#pragma once
// What the event system knows about one pointer (the mouse is pointer 0, touch fingers 1+),
// handed to every pointer handler.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;  // object of the hit graphic
    Ref<Graphic> graphic;        // the graphic hit
    int sortingOrder = 0;        // of the canvas it is drawn in
    int depth = 0;               // drawing position in that canvas; higher draws later (on top)
    Vector2 screenPosition;      // pixels
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;      // 0 mouse, 1 + finger id for touches
    Vector2 position;       // pixels, origin bottom-left
    Vector2 delta;          // movement since last frame, pixels
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;    // mouse wheel this frame
    InputButton button = InputButton::Left;
    float clickTime = 0.0f;         // unscaled time of the last click
    int clickCount = 0;             // consecutive clicks
    bool eligibleForClick = false;  // the press can still become a click
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;          // topmost object under the pointer that took the enter
    Ref<GameObject> pointerPress;          // object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;       // object under the pointer when it went down
    Ref<GameObject> lastPress;             // previous pointerPress
    Ref<GameObject> pointerDrag;           // object receiving drag events
    RaycastResult pointerCurrentRaycast;   // topmost hit this frame
    RaycastResult pointerPressRaycast;     // topmost hit when the press began
    std::vector<Ref<GameObject>> hovered;  // objects the pointer is inside (enter sent, exit not yet)

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

}  // namespace engine
