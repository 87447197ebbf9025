#pragma once
// What an offset control steers. Offsets are in screen widths, scaled by the control's factor.
#include "engine/core/Vector2.h"

namespace VTGameplay {

class IOffsetControllable {
public:
    virtual ~IOffsetControllable() = default;
    virtual void ControlChanged(engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}  // namespace VTGameplay
