#pragma once
#include <string_view>

namespace engine {

// What an animator reports about the state a layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;         // Animator::StringToHash of the state's name
    int fullPathHash = 0;          // of "LayerName.StateName"
    float normalizedTime = 0.0f;   // 0 at the start, 1 at the end; keeps going past 1 forwards and below 0 backwards
    float length = 0.0f;           // seconds of the state's clip (0 without one)
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // the value of its speed parameter (1 without one)
    bool loop = false;             // the clip wraps around

    // True when `name` is the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
