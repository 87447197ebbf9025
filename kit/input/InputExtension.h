#pragma once
// The pointer position in screen widths (both coordinates divided by the screen width), so
// distances read the same on every screen shape.
#include "engine/core/Vector3.h"

namespace VTGameplay {

class InputExtension {
public:
    static engine::Vector3 unescaledMousePosition();

    InputExtension() = delete;
};

}  // namespace VTGameplay
