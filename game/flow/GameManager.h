#pragma once
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"

namespace engine {
class Canvas;
}

// Hands the scene's root canvas to the screen stack and shows the start screen.
class GameManager : public VTCore::Utils::MonoSingleton<GameManager> {
public:
    void Init() override;
    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<GameManager>::Reflect(v);
        v.Field("m_canvas", m_canvas);
    }

private:
    engine::Ref<engine::Canvas> m_canvas;  // the scene's root canvas
};
