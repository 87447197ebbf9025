#pragma once
// Puts pointer and key events on the platform's own event queue, as the device would: tests and
// scripted demo runs drive the game through the same pump (Window::PumpEvents), SDL translation
// and Input queue as a player's finger. Positions are screen pixels, origin bottom-left; they are
// turned into SDL's window coordinates here and back again by the pump.
#include "engine/platform/Input.h"

namespace engine {

class SyntheticEvents {
public:
    enum class Finger { Down, Move, Up };

    // Mouse button 0..2 pressed or released at a pixel (the mouse moves there first).
    static void MouseButton(Vector2 pixel, bool down, int button = 0);
    static void MouseMove(Vector2 pixel);
    // A touch; `fingerId` is the device's id (any number), the pump numbers fingers from 0.
    static void Touch(long fingerId, Finger phase, Vector2 pixel);
    static void Key(KeyCode key, bool down);
    // Whether events were pushed since start-up (the pump then drains the queue without a window).
    static bool active();
};

}  // namespace engine
