#pragma once
#include <cstdint>

// The identity of an on-screen button of the game screen (GameScreen::ButtonType).
enum class GameScreenButtonType : int32_t {
    Forward = 0,   // drive the truck forward
    Backward = 1,  // drive the truck backward
    Arm = 2,       // work the truck's arm
    Fake_Arm = 3,  // close the claw while held, open on release; the truck's movement ignores it
};
