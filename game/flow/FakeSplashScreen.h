#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace VTGameplay {

// Covers the scene until a level is generated (LevelGeneratedEvent), then removes itself.
class FakeSplashScreen : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_loadingText", m_loadingText);
        v.Field("m_canvasGroup", m_canvasGroup);
    }

private:
    void GameplayEvents_LevelGenerated();
    engine::Ref<engine::Text> m_loadingText;         // not used by the logic
    engine::Ref<engine::CanvasGroup> m_canvasGroup;  // its opacity covers the splash
};

}  // namespace VTGameplay
