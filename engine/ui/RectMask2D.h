#pragma once
// Clips everything below it to its rectangle (scroll views). Graphics outside are not drawn and
// cannot be hit by pointers. Rotated masks clip to their screen-aligned bounds.
#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace engine
