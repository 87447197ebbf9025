#pragma once
// The value curve of an upgrade: the benefit it gives at each level (authored).
#include <vector>

namespace VTGameplay {

struct UpgradeValue {
    bool exponential = false;        // value = initialValue * increaseValue^level
    bool quadratic = false;          // value = initialValue + increaseValue * level^2
    float initialValue = 0.0f;       // value at level 0
    float increaseValue = 0.0f;      // growth factor or step of the curve
    std::vector<float> manualEntry;  // explicit values per level; wins when non-empty

    template <class V>
    void Reflect(V& v) {
        v.Field("exponential", exponential);
        v.Field("quadratic", quadratic);
        v.Field("initialValue", initialValue);
        v.Field("increaseValue", increaseValue);
        v.Field("manualEntry", manualEntry);
    }
};

}  // namespace VTGameplay
