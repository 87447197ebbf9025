#pragma once

namespace engine {

// The mouse cursor of the window (nothing to show headless).
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
