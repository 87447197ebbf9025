#pragma once
// Screen aspect checks.

namespace VTCore::Utils {

class CameraUtils {
public:
    // Height over width of the standard phone screen; taller screens count as large.
    static constexpr float STANDARD_ASPECT = 1.8f;

    // True on a tall screen: height / width > STANDARD_ASPECT.
    static bool PlayingOnLargeDevice();
};

}  // namespace VTCore::Utils
