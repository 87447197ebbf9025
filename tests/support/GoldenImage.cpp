/*
 * Draws a world into an offscreen window, reads the frame back through a PNG in a per-process
 * temporary folder and compares it with a committed picture. Open has to succeed before Shoot,
 * which writes into the folder Open creates; Check and Compare are static and need no window.
 * Check either saves the shot as the new golden or loads the golden and passes both to Compare.
 * Failures come back in a GoldenResult instead of being raised as test failures here. The suite
 * and tool names are static, so the whole process shares them.
 */
#include "GoldenImage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "support/GoldenText.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace goldentest {

// Asks stb for four channels whatever the file holds, so rgba is always width * height * 4 bytes.
// On failure rgba is left alone: a fresh Picture stays empty, which is how Check notices a missing
// shot.
bool Picture::Load(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

bool Picture::Save(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::string GoldenWindow::GoldenDir() {
    // lexically_normal folds the ".." as text without touching the disk, so the folder need not
    // exist yet: "/a/assets" and suite "debug" give "/a/tests/debug/golden".
    return (std::filesystem::path(GT_SOURCE_ASSETS) / ".." / "tests" / s_suite / "golden").lexically_normal();
}

void GoldenWindow::UseSuite(const std::string& testsFolder, const std::string& updateTool) {
    s_suite = testsFolder;
    s_tool = updateTool;
}

bool GoldenWindow::Updating() { return UpdatingGoldens(); }

bool GoldenWindow::Open(int width, int height) {
    // Mesa draws into a pbuffer with no display; an explicit driver choice wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings ws;
    ws.title = "golden";
    ws.width = width;
    ws.height = height;
    ws.vsync = false;
    ws.msaaSamples = 0;
    if (!engine::Window::Open(ws)) return false;
    engine::QualitySettings::SetQualityLevel(3);
    engine::QualitySettings::SetAntiAliasing(0);
    engine::QualitySettings::SetVSyncCount(0);
    m_open = true;
    // The process id keeps test programs that run at the same time from overwriting each other's
    // shot.png.
    m_dir = (std::filesystem::temp_directory_path() / ("gt-golden-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(m_dir);
    return true;
}

// Also called by the destructor, so a repeated call, or one after a failed Open, has to do
// nothing. The error_code overload keeps a failed removal from throwing out of that destructor.
void GoldenWindow::Close() {
    if (!m_open) return;
    engine::Window::Close();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    m_open = false;
}

Picture GoldenWindow::Shoot(engine::World& world, int frames, float dt) {
    // Starts at 1 because the last step comes after the request: frames = 2 steps once here and
    // once below. Zero or fewer frames still shoot one step.
    for (int i = 1; i < frames; ++i) world.Step(dt);
    const std::string path = m_dir + "/shot.png";
    // Removes the previous shot, so a screenshot that fails gives an empty Picture and not the old
    // image.
    std::filesystem::remove(path);
    engine::Window::RequestScreenshot(path);
    world.Step(dt);
    Picture p;
    p.Load(path);
    return p;
}

GoldenResult GoldenWindow::Check(const Picture& shot, const std::string& name) {
    GoldenResult r;
    const std::string golden = GoldenDir() + "/" + name + ".png";
    // Tested before the update branch, so a failed shot cannot replace a good golden.
    if (shot.rgba.empty()) {
        r.message = "no shot was taken";
        return r;
    }
    if (Updating()) {
        std::filesystem::create_directories(GoldenDir());
        r.ok = shot.Save(golden);
        r.message = r.ok ? "written " + golden : "could not write " + golden;
        return r;
    }
    Picture expected;
    if (!expected.Load(golden)) {
        r.message = "no golden " + golden + " (" + s_tool + " writes it)";
        return r;
    }
    return Compare(shot, expected, name);
}

GoldenResult GoldenWindow::Compare(const Picture& shot, const Picture& expected, const std::string& name) {
    GoldenResult r;
    // The loops below index both pictures with the shot's size, so unequal sizes must leave here.
    if (expected.width != shot.width || expected.height != shot.height || expected.rgba.size() != shot.rgba.size()) {
        r.message = "size " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ", golden " +
                    std::to_string(expected.width) + "x" + std::to_string(expected.height);
        return r;
    }
    // Max channel difference between the shot's pixel i and the golden's pixel j.
    auto distance = [&](size_t i, size_t j) {
        int d = 0;
        // Only red, green and blue count; alpha is ignored.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(shot.rgba[i + c]) - int(expected.rgba[j + c])));
        return d;
    };
    // True when the golden has the shot's colour one pixel over: an edge that moved by a pixel.
    auto besideInGolden = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Skips the pixel itself and neighbours outside the picture, so a corner has three
                // candidates.
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < shot.width && ny < shot.height &&
                    distance(i, (static_cast<size_t>(ny) * shot.width + nx) * 4) <= TOLERANCE)
                    return true;
            }
        return false;
    };
    Picture diff = shot;
    int worst = 0;
    size_t bad = 0, unexplained = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
            const int d = distance(i, i);
            worst = std::max(worst, d);
            const bool off = d > TOLERANCE;
            bad += off ? 1 : 0;
            // A difference of 20 is bad but explained by its size; one of 60 is unexplained unless
            // a neighbour in the golden is within 6.
            if (off && d > OUTLIER_TOLERANCE && !besideInGolden(x, y)) ++unexplained;
            // Matching pixels are dimmed to a quarter (200 becomes 50) so that the red ones stand
            // out.
            diff.rgba[i] = off ? 255 : shot.rgba[i] / 4;
            diff.rgba[i + 1] = off ? 0 : shot.rgba[i + 1] / 4;
            diff.rgba[i + 2] = off ? 0 : shot.rgba[i + 2] / 4;
            diff.rgba[i + 3] = 255;
        }
    const std::string counts = std::to_string(bad) + " pixels differ by more than " + std::to_string(TOLERANCE) +
                               " (worst " + std::to_string(worst) + ")";
    // Both limits must hold: 17 pixels off by 7 fail although none is unexplained, and a single
    // unexplained pixel fails on its own.
    if (bad == 0 || (bad <= OUTLIER_PIXELS && unexplained == 0)) {
        r.ok = true;
        if (bad > 0) r.message = counts + ", within the allowance for edge pixels";
        return r;
    }
    // Kept beside the build for a look: the shot and the differing pixels in red.
    const std::string out = (std::filesystem::current_path() / ("golden-" + name)).string();
    shot.Save(out + "-actual.png");
    diff.Save(out + "-diff.png");
    r.message = counts + ", " + std::to_string(unexplained) + " of them neither within " +
                std::to_string(OUTLIER_TOLERANCE) +
                " nor the golden's colour a pixel over (allowed: " + std::to_string(OUTLIER_PIXELS) +
                " such edge pixels, none unexplained); see " + out + "-actual.png and -diff.png";
    return r;
}

}  // namespace goldentest
