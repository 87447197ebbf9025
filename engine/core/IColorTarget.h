#pragma once
// What an animation clip's colour curves drive on the object they name. A component that has a
// colour worth animating (a renderer's material, a UI graphic) implements this next to its own
// colour API; the animator finds the first component on the animated child that does.
#include "engine/core/Color.h"

namespace engine {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    // Called every animated frame with the blended colour (components not animated keep the
    // value read through GetAnimatedColor when the animator bound the object).
    virtual void SetAnimatedColor(Color color) = 0;
    virtual Color GetAnimatedColor() const = 0;
};

}  // namespace engine
