/*
 * Turns the frame's pointers into handler calls. Process() keeps one PointerState per pointer id,
 * raycasts it, updates what it hovers, then runs Press or Drag and, when it goes up, Release.
 * Those steps share the state in PointerEventData: Press records the pressed object and the drag
 * target, which Drag, Release and Cancel later use and clear. Selection is separate from the
 * pointers and changes through SetSelectedGameObject().
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem* EventSystem::current() { return UISystem::eventSystem(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (m_selected.get() == selected) return;
    GameObject* old = m_selected.get();
    // Stored before the deselect call, so a handler that reads or changes the selection works on
    // the new value.
    m_selected = selected;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else already.
    if (selected && m_selected.get() == selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, s] : m_pointers)
        if ((pointerId < 0 || id == pointerId) && s->data.pointerCurrentRaycast.isValid()) return true;
    return false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
    out.clear();
    UISystem::Raycast(data.position, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> out;
    UISystem::Raycast(p, out);
    return out;
}

// The result points into m_pointers, so it must not be kept past the next Process(), which may
// erase the entry.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second->data;
}

void EventSystem::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    if (!enabled) {
        // Pressed and hovered objects get their closing up, end-drag and exit events before the
        // states are dropped; released pointers have already had theirs.
        for (auto& [id, s] : m_pointers)
            if (!s->released) Cancel(s->data);
        m_pointers.clear();
    }
    m_enabled = enabled;
}

void EventSystem::Process() {
    // Pointers released last frame are gone now.
    for (auto it = m_pointers.begin(); it != m_pointers.end();)
        it = it->second->released ? m_pointers.erase(it) : std::next(it);
    if (!m_enabled) return;

    std::vector<Pointer> pointers = Input::pointers();
    std::vector<RaycastResult> hits;
    for (const Pointer& p : pointers) {
        // The lookup inserts an empty slot for an unknown id, which is why an ignored pointer has
        // to be erased again below.
        auto& slot = m_pointers[p.id];
        bool fresh = !slot;
        if (fresh) {
            // A pointer that appears without going down (input began before this system saw it)
            // is ignored until it is released.
            if (!p.down) {
                m_pointers.erase(p.id);
                continue;
            }
            slot = std::make_unique<PointerState>();
            slot->data.pointerId = p.id;
            slot->data.position = p.position;
        }
        PointerEventData& d = slot->data;
        d.Reset();
        // Taken before the position is overwritten: a move from (100, 50) to (108, 50) gives (8,
        // 0). A fresh pointer has no earlier position, so its delta is zero.
        d.delta = fresh ? Vector2{} : p.position - d.position;
        d.position = p.position;
        d.scrollDelta = {};
        d.button = PointerEventData::InputButton::Left;
        UISystem::Raycast(d.position, hits);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        d.pointerCurrentRaycast.screenPosition = d.position;
        GameObject* over = d.pointerCurrentRaycast.gameObject.get();

        // Runs before Press, so an object is entered before it is told of the press.
        EnterExit(d, over);
        // A release that moved is dragged there first, so the drag ends where the finger left.
        if (p.down)
            Press(d, over);
        else
            Drag(d);
        if (p.up) {
            Release(d, over);
            // Comes after Release, so objects see up, click and end-drag while still entered, and
            // exit last.
            ExitAll(d);
            slot->released = true;
        }
    }
    // A pointer that vanished without going up (input reset, focus loss) is cancelled.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        bool seen = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == it->first; });
        if (!seen && !it->second->released) {
            Cancel(it->second->data);
            it = m_pointers.erase(it);
        } else {
            ++it;
        }
    }

    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0.0f) {
        // The wheel uses temporary event data that is not stored in m_pointers, so scrolling works
        // with no button held and leaves presses and hovers alone.
        PointerEventData d;
        d.pointerId = 0;
        d.position = Input::mousePosition();
        d.scrollDelta = scroll;
        UISystem::Raycast(d.position, hits);
        if (!hits.empty()) {
            d.pointerCurrentRaycast = hits.front();
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(d); });
        }
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    // The handler is null over empty space or an object that cannot be selected, so a press there
    // clears the selection. A press on the selected object, or on a child that leads up to it,
    // keeps it.
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != m_selected.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& d, GameObject* over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Set again on each press, before the potential-drag handlers run, so that one of them can
    // turn it off for this press and start dragging at once.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Must come before the down event, or a selection made in OnPointerDown would be cleared
    // straight away.
    DeselectIfSelectionChanged(over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler, the nearest click handler counts as pressed; otherwise Release would
    // have nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    float now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.lastPress = pressed;

    // Searched separately from the pressed object, so a button and the scroll view around it can
    // hold the press and the drag at the same time.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(m_dragThreshold);
        // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6,
        // 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && (d.pressPosition - d.position).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the begin event, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    // Dragging something other than what was pressed (a scroll view under a button) ends the press.
    if (d.pointerPress && d.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A button dragged along with its scroll view gets no click on release. An object that
        // handles both press and drag skips this block and can still be clicked after a drag.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (d.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, GameObject* over) {
    if (GameObject* pressed = d.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // The click needs the release to land on the same handler as the press; sliding off a
        // button and letting go gives it an up event only.
        if (clickHandler == pressed && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // A press that never passed the threshold had no begin event, so it gets no end event either.
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.dragging = false;
    d.pointerDrag = nullptr;
}

// Closes a press like Release does, but without a click, and also sends the exit events.
void EventSystem::Cancel(PointerEventData& d) {
    if (d.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    ExitAll(d);
}

void EventSystem::ExitAll(PointerEventData& d) {
    // The list is moved out first, so exit handlers find it already empty and changes to it cannot
    // disturb this loop.
    auto hovered = std::move(d.hovered);
    d.hovered.clear();
    // EnterExit appends from the outermost object in, so walking backwards exits the innermost
    // first.
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
        if (GameObject* go = it->get())
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = nullptr;
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* over) {
    // With no old or no new target there is no shared ancestor to look for, so what is still
    // listed as hovered is exited.
    if (!over || !d.pointerEnter) {
        ExitAll(d);
        if (!over) return;
    }
    if (d.pointerEnter.get() == over) return;
    // Objects above both the old and the new target stay entered.
    Transform* common = nullptr;
    if (GameObject* old = d.pointerEnter.get())
        for (Transform* t = old->transform(); t && !common; t = t->parent())
            if (over->transform()->IsChildOf(t)) common = t;
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
            // Removed one at a time after its exit event; references that have become null are
            // swept out in the same pass.
            d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                           [&](const Ref<GameObject>& r) { return !r || r.get() == go; }),
                            d.hovered.end());
        }
    }
    d.pointerEnter = over;
    std::vector<GameObject*> chain;
    // Moving from one button to another in the same panel stops at the panel, so just the new
    // button, and any objects between it and the panel, are entered.
    for (Transform* t = over->transform(); t && t != common; t = t->parent()) chain.push_back(t->gameObject());
    // Enter runs from the outermost object in.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        d.hovered.push_back(*it);
        ExecuteEvents::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

}  // namespace engine
