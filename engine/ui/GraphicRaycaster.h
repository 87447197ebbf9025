#pragma once
// Marks a canvas as receiving pointer raycasts. Every enabled canvas is raycast; disabling this
// component on a canvas takes that canvas (and the canvases nested in it) out of raycasts.
#include "engine/core/Behaviour.h"

namespace engine {

class GraphicRaycaster : public Behaviour {
public:
    bool ignoreReversedGraphics() const { return m_ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool v) { m_ignoreReversedGraphics = v; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_ignoreReversedGraphics", m_ignoreReversedGraphics);
    }

private:
    bool m_ignoreReversedGraphics = true;  // skip graphics turned away from the viewer (flipped by scale)
};

}  // namespace engine
