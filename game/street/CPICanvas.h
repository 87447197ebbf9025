#pragma once
// The staged scene's overlay: hides the level-complete panel until the staged level completes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class CPICanvas : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_levelCompleteScreen", m_levelCompleteScreen);
    }

private:
    void CPICompletedEvent_CPILevelComplete();

    engine::Ref<engine::GameObject> m_levelCompleteScreen;  // the level-complete panel
};
