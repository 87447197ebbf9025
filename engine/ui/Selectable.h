#pragma once
// Base of the controls a pointer can press (buttons, toggles, sliders, input fields): tracks
// hover, press and selection, and tints its target graphic for the state it is in. A selectable
// is interactable when its own flag is on and no canvas group above it turns interaction off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t) { m_transition = t; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c) {
        m_colors = c;
        Refresh(true);
    }
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g) {
        m_targetGraphic = g;
        Refresh(true);
    }
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return m_pointerDown; }
    bool isPointerInside() const { return m_pointerInside; }
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_interactable", m_interactable);
        v.Field("m_transition", m_transition);
        v.Field("m_colors", m_colors);
        v.Field("m_targetGraphic", m_targetGraphic);
    }

protected:
    // Re-tints for the current state (at once when `instant`).
    void Refresh(bool instant = false);

    bool m_interactable = true;                       // accepts pointers and keys
    Transition m_transition = Transition::ColorTint;  // how states show
    ColorBlock m_colors;                              // tints per state
    Ref<Graphic> m_targetGraphic;                     // what gets tinted; default the graphic on this object

private:
    bool m_pointerDown = false;      // a pointer went down on it and is still down
    bool m_pointerInside = false;    // a pointer is over it
    bool m_selected = false;         // the event system's selected object
    bool m_lastInteractable = true;  // seen at the last refresh, to notice canvas-group changes
};

}  // namespace engine
