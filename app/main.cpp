// garbage-truck: the game's executable. Opens a window when a display exists; --headless runs the
// same game without one.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    GameAppOptions o;
    CLI::App cli{"Garbage Truck: drive down the street, grab the bins, reach the finish."};
    cli.add_flag("--headless", o.headless, "Run without a window or GL context");
    cli.add_option("--frames", o.frames, "Stop after N frames (0: run until quit)")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, preferences and ghost runs");
    cli.add_option("--seed", o.seed, "Seed of the shared random generator");
    cli.add_flag("--autoplay", o.autoplay, "Let a bot play: drive, grab bins, finish, restart");
    cli.add_option("--runs", o.runs, "With --autoplay: end after N completed runs")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Scene to open (assets/Scenes/NAME.scene.json)");
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::PositiveNumber);
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_option("--assets", o.assets, "Folder of the game's data (default: the source tree's assets)");
    cli.add_option("--fixed-dt", o.fixedFrameTime,
                   "Advance every frame by this many seconds instead of real time (headless default 1/60)");
    cli.add_option("--warp", o.warp,
                   "Play this many seconds of game time undrawn before the window opens (for screenshots)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--touch", o.touch,
                   "Hold a finger from frame 10: X,Y or X,Y,X2,Y2 in screen fractions from the bottom left")
        ->delimiter(',')
        ->expected(2, 4);
    CLI11_PARSE(cli, argc, argv);
    return RunGameApp(o);
}
