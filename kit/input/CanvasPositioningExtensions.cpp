/*
 * The screen and world conversions first reduce their input to a viewport point, then share
 * ViewportToCanvasPosition. A missing canvas, camera or screen size yields the zero vector, which
 * is also the canvas centre, so the result alone does not reveal a failure.
 */
#include "kit/input/CanvasPositioningExtensions.h"

#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(Canvas* canvas, Vector3 viewport) {
    if (!canvas) return {};
    Rect r = canvas->rectTransform()->rect();
    // Subtracting 0.5 moves the origin from the corner to the centre: on an 800 by 600 canvas,
    // viewport (0.75, 0.5) becomes (200, 0).
    return {(viewport.x - 0.5f) * r.width, (viewport.y - 0.5f) * r.height, 0.0f};
}

Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(Canvas* canvas, Vector3 screen) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0.0f || h <= 0.0f) return {};
    return ViewportToCanvasPosition(canvas, {screen.x / w, screen.y / h, 0.0f});
}

Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(Canvas* canvas, Vector3 world, Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return {};
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

Vector3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos) {
    Camera* camera = Camera::main();
    if (!camera) return {};
    float x = Random::value();
    float y = Random::value();
    return camera->ViewportToWorldPoint({x, y, zPos});
}
