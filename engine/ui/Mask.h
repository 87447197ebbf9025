#pragma once
// Clips everything below it to its rectangle, like RectMask2D, and decides whether its own
// graphic is drawn. Only rectangular masks are supported: the graphic's shape is not used.
#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { m_showMaskGraphic = v; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_showMaskGraphic", m_showMaskGraphic);
    }

private:
    bool m_showMaskGraphic = true;  // draw the graphic on the mask's own object
};

}  // namespace engine
