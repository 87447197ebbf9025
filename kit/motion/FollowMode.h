#pragma once
#include <cstdint>

namespace VTGameplay {

// How a flock agent treats its leader.
enum class FollowMode : int32_t {
    NORMAL = 0,                    // matches the leader's velocity and is drawn towards it
    DONT_MOVE_TOWARDS_LEADER = 1,  // only matches its velocity; spreads at 5% of the repulsion weight
};

}  // namespace VTGameplay
