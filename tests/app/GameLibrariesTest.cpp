// What the executable loads: a headless run needs neither SDL nor the windowing and sound
// libraries it links, and must not pay for them at start-up; a window still brings SDL in.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

using apptest::GameProcess;

namespace {

// The dynamic loader's own report of every shared library it maps ("file=NAME [0]; ...").
const char* kLoaderReport = "LD_DEBUG=files";

struct Folder {
    Folder() {
        char tmpl[] = "/tmp/gt-libs-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

bool Loaded(const GameProcess& game, const std::string& library) {
    return game.err().find("file=" + library) != std::string::npos;
}

}  // namespace

TEST(GameLibrariesTest, AHeadlessRunLoadsNoSdlAndAWindowedRunDoes) {
    Folder headlessData;
    ASSERT_FALSE(headlessData.path.empty());
    // No --data-dir: the per-user folder is found too (under XDG_DATA_HOME), still without SDL.
    const std::string xdg = "XDG_DATA_HOME=" + headlessData.path;
    GameProcess headless({"--headless", "--frames", "3"}, {kLoaderReport, xdg});
    ASSERT_TRUE(headless.Wait(60));
    EXPECT_EQ(headless.exitCode(), 0) << headless.err();
    EXPECT_TRUE(Loaded(headless, "libBulletDynamics")) << "the loader's report is read";
    EXPECT_FALSE(Loaded(headless, "libSDL2")) << headless.err();
    EXPECT_FALSE(Loaded(headless, "libX11"));
    EXPECT_FALSE(Loaded(headless, "libpulse"));
    EXPECT_NE(headless.out().find("3 frames"), std::string::npos) << headless.out();
    EXPECT_TRUE(std::filesystem::is_directory(headlessData.path + "/garbage-truck"));

    Folder windowData;
    ASSERT_FALSE(windowData.path.empty());
    GameProcess windowed({"--frames", "3", "--data-dir", windowData.path},
                         {"SDL_VIDEODRIVER=offscreen", kLoaderReport});
    ASSERT_TRUE(windowed.Wait(120));
    EXPECT_EQ(windowed.exitCode(), 0) << windowed.err();
    EXPECT_TRUE(Loaded(windowed, "libSDL2-2.0.so.0")) << windowed.err();
}
