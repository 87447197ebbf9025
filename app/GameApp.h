#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GameAppOptions {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    std::string dataDir;
    uint32_t seed = 1;
    bool autoplay = false;
    int runs = 0;
    std::string scene;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string assets;
    float fixedFrameTime = 0.0f;
    float warp = 0.0f;  // seconds of game time to run without drawing before the window opens
    int level = 0;      // with the game of levels: start at this level (from 1); 0: where the progress is
    // A scripted finger for screenshots: down at (x, y) (screen fractions from the bottom left) on
    // frame 10, sliding to (x2, y2) over the next 20 frames when given, held to the end.
    std::vector<float> touch;
};

// Runs the game with these options; returns the process exit code.
int RunGameApp(const GameAppOptions& options);
