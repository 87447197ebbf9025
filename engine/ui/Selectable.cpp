/*
 * Records hover, press and selection as separate flags and reduces them to one state that decides
 * the tint of the target graphic. Each pointer or selection handler changes its flag and then
 * calls Refresh. Selection goes through the event system: Select only makes the request, and
 * m_selected changes when OnSelect or OnDeselect arrives.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable)

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    if (m_interactable == v) return;
    m_interactable = v;
    // A control that can no longer be used gives up the selection, but only if the event system
    // still points at this object, so another object's selection is not cleared.
    if (!v && m_selected)
        if (EventSystem* es = EventSystem::current())
            if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    Refresh();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a disabled control shows as disabled even while held, and a
    // selected one keeps its selected tint when hovered.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
    m_lastInteractable = IsInteractable();
    if (m_transition != Transition::ColorTint) return;
    Graphic* g = m_targetGraphic.get();
    if (!g) return;
    Color c = m_colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration, true);
}

// Applied without a fade, so the control appears in its proper tint straight away.
void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
    // Without this, a control disabled under the pointer could come back looking pressed or
    // hovered. m_selected is not touched here.
    m_pointerDown = false;
    m_pointerInside = false;
    if (m_transition == Transition::ColorTint)
        if (Graphic* g = m_targetGraphic.get()) g->CrossFadeColor(Color::white(), 0.0f, true);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable; the Disabled state hides it until interaction is
    // allowed again.
    m_pointerDown = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = false;
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The press flag stays set, so a held control remains Pressed when the pointer slides off it.
    m_pointerInside = false;
    Refresh();
}

void Selectable::OnSelect() {
    m_selected = true;
    Refresh();
}

void Selectable::OnDeselect() {
    m_selected = false;
    Refresh();
}

}  // namespace engine
