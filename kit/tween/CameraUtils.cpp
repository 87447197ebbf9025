/*
 * Divides the screen's height by its width and compares that with a fixed limit, answering false
 * while the width is not positive.
 */
#include "kit/tween/CameraUtils.h"

#include "engine/platform/Screen.h"

namespace VTCore::Utils {

bool CameraUtils::PlayingOnLargeDevice() {
    const int width = engine::Screen::width();
    if (width <= 0) return false;
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(width) > STANDARD_ASPECT;
}

}  // namespace VTCore::Utils
