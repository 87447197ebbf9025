#pragma once
// An on/off switch: each click flips isOn, shows or hides its check graphic and raises
// onValueChanged with the new state.
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return m_graphic.get(); }
    void SetGraphic(Graphic* g) {
        m_graphic = g;
        UpdateGraphic();
    }
    PersistentEventT<bool>& onValueChanged() { return m_onValueChanged; }

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("m_isOn", m_isOn);
        v.Field("m_graphic", m_graphic);
        v.Field("m_onValueChanged", m_onValueChanged);
    }

private:
    void UpdateGraphic();

    bool m_isOn = true;                       // current state
    Ref<Graphic> m_graphic;                   // check mark, visible while on
    PersistentEventT<bool> m_onValueChanged;  // raised with the new state on each change
};

}  // namespace engine
