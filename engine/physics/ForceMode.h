#pragma once

namespace engine {

// How AddForce/AddTorque interpret their vector.
enum class ForceMode {
    Force = 0,           // newtons, spread over the next physics step: dv = F * dt / m
    Impulse = 1,         // newton-seconds, at once: dv = J / m
    VelocityChange = 2,  // metres per second, at once, ignoring mass
    Acceleration = 5,    // metres per second squared over the next physics step, ignoring mass
};

}  // namespace engine
