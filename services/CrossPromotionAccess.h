#pragma once
#include <string>

namespace VTCore {

// Cross-promotion is not part of this game: every try answers false.
class CrossPromotionAccess {
public:
    bool TryShowCrossPromotion(const std::string& location) {
        (void)location;
        return false;
    }
    bool TryShowInterstitialCrossPromotion() { return false; }
};

}  // namespace VTCore
