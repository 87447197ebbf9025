#pragma once
// Conversions from world, viewport and screen points to positions on a canvas (canvas units,
// origin at the canvas centre), for UI that sits over the 3D world. In the kit (not the game)
// because the virtual joystick places its graphic with them.
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class CanvasPositioningExtensions {
public:
    // (viewport - (0.5, 0.5, 0)) times the canvas rectangle's size; z is 0.
    static engine::Vector3 ViewportToCanvasPosition(engine::Canvas* canvas, engine::Vector3 viewportPosition);
    // Screen pixels (origin bottom-left) to the canvas.
    static engine::Vector3 ScreenToCanvasPosition(engine::Canvas* canvas, engine::Vector3 screenPosition);
    // Through `camera`, the main camera when null.
    static engine::Vector3 WorldToCanvasPosition(engine::Canvas* canvas, engine::Vector3 worldPosition,
                                                 engine::Camera* camera = nullptr);
    // The main camera's world point at a random viewport position, `zPos` in front of it.
    static engine::Vector3 GetRandomVisableWorldPoint(float zPos);

    CanvasPositioningExtensions() = delete;
};
