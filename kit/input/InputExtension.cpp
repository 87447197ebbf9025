/*
 * Scales pointer 0 by the screen width alone, so y can exceed 1 on a portrait screen.
 */
#include "kit/input/InputExtension.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace VTGameplay {

engine::Vector3 InputExtension::unescaledMousePosition() {
    // A width of 1 avoids dividing by zero.
    float w = engine::Screen::width() > 0 ? static_cast<float>(engine::Screen::width()) : 1.0f;
    engine::Vector2 p = engine::Input::pointerPosition(0);
    return {p.x / w, p.y / w, 0.0f};
}

}  // namespace VTGameplay
