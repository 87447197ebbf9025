/*
 * Narrows the camera's viewport once at start to a centred rectangle with the target aspect,
 * leaving the viewport untouched when there is no camera or no positive screen size.
 */
#include "kit/tween/CameraAutoFit.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(VTCore::Utils::CameraAutoFit)

namespace VTCore::Utils {

void CameraAutoFit::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (!camera || width <= 0 || height <= 0) {
        engine::Debug::LogError("CameraAutoFit on '" + name() + "' needs a camera and a screen");
        return;
    }
    // On a 1080 by 2400 screen, 0.45 / 0.561 gives about 0.802, so r is about {0, 0.099, 1,
    // 0.802}.
    const float a = (static_cast<float>(width) / static_cast<float>(height)) / TARGET_ASPECT;
    engine::Rect r;
    if (a < 1.0f) {
        r = {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    } else {
        r = {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
    }
    camera->SetRect(r);
}

}  // namespace VTCore::Utils
