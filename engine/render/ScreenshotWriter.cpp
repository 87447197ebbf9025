/*
 * Turns a frame read back from GL into a PNG: checks the size, flips the rows, forces alpha to
 * 255, creates the folder and writes the file.
 */
#include "engine/render/ScreenshotWriter.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"

namespace engine {

bool ScreenshotWriter::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (path.empty() || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        ENGINE_DEV_FAIL("ScreenshotWriter: no image");
        Debug::LogError("Screenshot '" + path + "' has no image to write");
        return false;
    }
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(stride * static_cast<size_t>(height));
    // With height 3, output row 0 comes from input row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * stride], &rgba[static_cast<size_t>(height - 1 - y) * stride],
                    stride);
    // The window's buffer may have no alpha channel; a screenshot shows what the screen shows.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. The error code keeps a failure here from throwing;
    // a folder that is still missing then shows up as a failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        Debug::LogError("Screenshot '" + path + "' could not be written");
        return false;
    }
    Debug::Log("Screenshot written: " + path);
    return true;
}

}  // namespace engine
