#include "app/GameApp.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

int RunGameApp(const GameAppOptions& o) {
    engine::Random::InitState(o.seed);
    engine::World world;
    float dt = o.fixedFrameTime > 0.0f ? o.fixedFrameTime : 1.0f / 60.0f;
    int frames = o.frames > 0 ? o.frames : 1;
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.Step(dt);
    world.BroadcastQuit();
    std::printf("garbage-truck: ran %d frames\n", frames);
    return 0;
}
