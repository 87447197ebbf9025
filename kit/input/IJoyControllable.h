#pragma once
// What a virtual joystick steers. Offsets are in screen widths, scaled by the joystick's factor.
#include "engine/core/Vector2.h"

namespace VTGameplay {

class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlChanged(engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}  // namespace VTGameplay
