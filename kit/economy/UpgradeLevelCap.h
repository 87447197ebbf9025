#pragma once
// Level cap of an upgrade (authored). Capped and not internal: it cannot be bought at or beyond
// maxLevel. Capped and internal: it can still be bought, but its value stops growing at maxLevel.
#include <cstdint>

namespace VTGameplay {

struct UpgradeLevelCap {
    bool isCapped = false;        // a cap applies
    bool cappedInternal = false;  // the cap limits the value, not the purchases
    int32_t maxLevel = 0;         // the cap's level (>= 0)

    template <class V>
    void Reflect(V& v) {
        v.Field("isCapped", isCapped);
        v.Field("cappedInternal", cappedInternal);
        v.Field("maxLevel", maxLevel);
    }
};

}  // namespace VTGameplay
