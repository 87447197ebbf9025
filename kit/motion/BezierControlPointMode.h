#pragma once
#include <cstdint>

namespace VTGameplay {

// How the handles on both sides of a spline knot are kept consistent.
enum class BezierControlPointMode : int32_t {
    Free = 0,      // independent handles
    Aligned = 1,   // opposite directions, each keeps its length
    Mirrored = 2,  // opposite directions, equal lengths
};

}  // namespace VTGameplay
