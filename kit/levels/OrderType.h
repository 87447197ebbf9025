#pragma once
#include <cstdint>

namespace VTGameplay {

// Which level list the LevelOrderManager uses and how it assembles a level's scenes.
enum class OrderType : int32_t {
    LEVELS = 0,                         // the simple list: start, the level's scene, final
    LEVELS_WITH_STAGES = 1,             // the multi list: start, one stage's scene, final
    LEVELS_WITH_CHUNKS = 2,             // the multi list: start, every scene with in-betweens, final
    LEVELS_WITH_STAGE_WITH_CHUNKS = 3,  // nothing (an empty list)
};

}  // namespace VTGameplay
