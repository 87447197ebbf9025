#pragma once
// Turns engine::Input's pointers into UI events, once a frame right after input is read: each
// pointer is raycast against every enabled canvas and the topmost hit receives enter/exit, down,
// up, click and drag events, bubbling to the nearest handler up the hierarchy. One event system
// exists per world; EventSystem::current() is the one of the current world.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // The current world's event system (null without a world).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* selected);

    // True while the pointer (-1: any pointer) is over a raycast target. A pointer released this
    // frame still reports what it was released over.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    // Pixels a pointer must move after going down before a drag begins.
    int pixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }
    // A disabled event system delivers nothing (pointers in progress are released first).
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // State of a pointer seen this frame (null when it is not down).
    const PointerEventData* GetPointerData(int pointerId) const;

    // Reads this frame's pointers and delivers their events (called by the frame).
    void Process();

private:
    void Press(PointerEventData& d, GameObject* over);
    void Release(PointerEventData& d, GameObject* over);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, GameObject* over);
    void ExitAll(PointerEventData& d);
    void Cancel(PointerEventData& d);
    void DeselectIfSelectionChanged(GameObject* over);

    struct PointerState {
        PointerEventData data;
        bool released = false;  // went up last frame; dropped on the next
    };
    std::map<int, std::unique_ptr<PointerState>> m_pointers;
    Ref<GameObject> m_selected;  // currently selected object (a focused input field, a pressed button)
    int m_dragThreshold = 10;    // pixels before a press becomes a drag
    bool m_enabled = true;       // deliver events at all
};

}  // namespace engine
