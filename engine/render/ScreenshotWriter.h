#pragma once
// Writes frames to PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ScreenshotWriter {
public:
    // `rgba` holds width x height pixels with the bottom row first (as GL reads them). The PNG
    // is written top row first and fully opaque. False, with a logged error, when it cannot be written.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
