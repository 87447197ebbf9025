#pragma once

namespace VTCore {

// The rate-us flow is not part of this game.
class RatingAccess {
public:
    void TryShowRatingPopUp() {}
};

}  // namespace VTCore
