#pragma once
// Input state of the current frame. Platform back ends (the SDL pump) and tests queue events;
// at the start of each frame the queue is applied, so "down this frame" holds for exactly the
// frame after the event arrived.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class KeyCode {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Period,
    Comma,
    BackQuote,
    COUNT
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since last frame
    TouchPhase phase = TouchPhase::Began;
};

// A pointer: the mouse (id 0, while a button is held or just released) or a touch (id 1 + finger).
struct Pointer {
    int id = 0;
    Vector2 position;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
    bool held = false;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Mouse (as pointer 0) and touches together, for code that treats them alike.
    static std::vector<Pointer> pointers();
    // Pointer `index` as phone code counts it: index 0 is the mouse's primary button or the touch
    // of finger 0 (whichever is pressed), index i > 0 the touch of finger i. Positions are pixels,
    // origin bottom-left; a pointer that is not down keeps its last position.
    static bool GetPointer(int index);
    static bool GetPointerDown(int index);
    static bool GetPointerUp(int index);
    static Vector2 pointerPosition(int index = 0);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feeding: applied at the start of the next frame.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vector2 position);
    static void QueueScroll(Vector2 delta);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueText(const std::string& utf8);
    // Forgets all state and queued events (tests, focus loss).
    static void Reset();
    // Applies the queue; called by the world at the start of every frame.
    static void BeginFrame();

    // The device back key (Escape on desktop), raised when it goes down.
    static Event<> backButtonPressed;
};

}  // namespace engine
