#pragma once
// A one-button sound switch: turns music and effects on or off together.
#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace engine {
class GameObject;
}

class SoundToggleWidget : public VTCore::Utils::BaseBehaviour {
public:
    void Start() override;
    // Button hook: the new state is the opposite of the music switch, for music and effects.
    void OnMusicTooglePressed();

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::BaseBehaviour::Reflect(v);
        v.Field("m_on", m_on);
        v.Field("m_off", m_off);
        v.Action("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
    }

    void SetVisuals(engine::GameObject* on, engine::GameObject* off) {
        m_on = on;
        m_off = off;
    }

private:
    void Refresh();

    engine::Ref<engine::GameObject> m_on;   // shown while music is on
    engine::Ref<engine::GameObject> m_off;  // shown while music is off
};
