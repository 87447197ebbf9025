#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SyntheticEvents.h"
#include "engine/platform/Window.h"
#include "game/flow/LevelFlow.h"
#include "game/street/AutoplayBot.h"
#include "game/street/RunReporter.h"

namespace {

bool HasDisplay() {
#if defined(__ANDROID__)
    // A phone always has its screen; there are no display variables to read.
    return true;
#endif
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return (d && *d) || (w && *w) || (v && *v);
}

bool OpenWindow(const GameAppOptions& o) {
    engine::WindowSettings ws;
    ws.title = engine::Application::productName();
    ws.width = o.width;
    ws.height = o.height;
    ws.fullscreen = o.fullscreen;
    if (!engine::Window::Open(ws)) {
        std::printf("garbage-truck: could not open a window; running headless\n");
        return false;
    }
    engine::AudioSystem::UseDeviceSink();
    return true;
}

// The scripted finger of --touch, pushed through the platform's event queue like a real one.
void ScriptedTouch(const std::vector<float>& t, int frame) {
    if (t.size() < 2) return;
    constexpr int kDown = 10, kSlide = 20;
    auto at = [&](float k) {
        float x = t[0], y = t[1];
        if (t.size() >= 4) {
            x += (t[2] - t[0]) * k;
            y += (t[3] - t[1]) * k;
        }
        return engine::Vector2(x * static_cast<float>(engine::Screen::width()),
                               y * static_cast<float>(engine::Screen::height()));
    };
    using F = engine::SyntheticEvents::Finger;
    if (frame == kDown) engine::SyntheticEvents::Touch(1, F::Down, at(0.0f));
    if (frame > kDown && frame <= kDown + kSlide && t.size() >= 4)
        engine::SyntheticEvents::Touch(1, F::Move, at(static_cast<float>(frame - kDown) / kSlide));
}

}  // namespace

int RunGameApp(const GameAppOptions& o) {
    if (!o.assets.empty()) engine::Application::SetDataPath(o.assets);
    if (!o.dataDir.empty()) {
        engine::Application::SetPersistentDataPath(o.dataDir);
    } else {
        // SDL's per-user folder; saves of an older build's folder move there once.
        engine::Application::SetPersistentDataPath(
            engine::PrefFolder::Adopt(engine::Application::persistentDataPath()));
    }
    engine::Random::InitState(o.seed);

    bool headless = o.headless;
    if (!headless && !HasDisplay()) {
        std::printf("garbage-truck: no display; running headless\n");
        headless = true;
    }

    engine::World world;
    bool windowPending = !headless && o.warp > 0.0f;
    if (!headless && !windowPending) {
        if (!OpenWindow(o)) headless = true;
    }

    std::string scene = o.scene.empty() ? "StreetLevels" : o.scene;
    if (o.level > 0) LevelFlow::RequestStartLevel(o.level - 1);
    // A start scene that does not parse would leave an empty world running: stop as for a missing one.
    const std::string sceneFile = engine::SceneManager::ScenePath(scene);
    if (std::optional<std::string> text = engine::FileIO::ReadAll(sceneFile)) {
        engine::JsonDocument doc;
        std::string why;
        if (!doc.Parse(*text, why)) {
            std::fprintf(stderr, "garbage-truck: scene '%s' could not be loaded: %s: %s\n", scene.c_str(),
                         sceneFile.c_str(), why.c_str());
            return 1;
        }
    }
    if (!engine::SceneManager::LoadScene(scene)) {
        std::fprintf(stderr, "garbage-truck: scene '%s' could not be loaded\n", scene.c_str());
        return 1;
    }

    RunReporter* reporter = nullptr;
    AutoplayBot* bot = nullptr;
    {
        engine::GameObject* app = engine::GameObject::Create("App");
        world.MoveToPersistentScene(app);
        if (headless || o.autoplay) reporter = app->AddComponent<RunReporter>();
        if (o.autoplay) bot = app->AddComponent<AutoplayBot>();
    }

    float fixedDt = o.fixedFrameTime > 0.0f ? o.fixedFrameTime : (headless || windowPending ? 1.0f / 60.0f : 0.0f);
    // A headless run without limits would never end: autoplay with runs ends after them, autoplay
    // without runs after ten minutes of frames, anything else after 600 frames.
    int frameLimit = o.frames;
    if (headless && frameLimit <= 0 && !(o.autoplay && o.runs > 0)) frameLimit = o.autoplay ? 60 * 60 * 10 : 600;

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frame = 0;
    int settleFrames = 30;
    while (!world.quitRequested() && !engine::Application::isQuitting()) {
        if (windowPending && engine::Time::time() >= o.warp) {
            windowPending = false;
            if (!OpenWindow(o)) headless = true;
        }
        if (frameLimit > 0 && frame >= frameLimit) break;
        // A run counts once the bot has continued from the level-complete screen and the game
        // has been reset; a few more frames show that the restart was clean.
        if (bot && o.runs > 0 && bot->completedRuns() >= o.runs && bot->restartedAfterRun()) {
            if (settleFrames-- <= 0) break;
        }
        if (!headless && !o.screenshot.empty() && frameLimit > 0 && frame == frameLimit - 1)
            engine::Window::RequestScreenshot(o.screenshot);
        ScriptedTouch(o.touch, frame);
        auto now = clock::now();
        float dt = fixedDt > 0.0f ? fixedDt : std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        ++frame;
        if (!headless && fixedDt <= 0.0f) {
            // Leave the rest of a 60 Hz frame to the system when vsync does not pace us.
            auto spent = clock::now() - now;
            auto budget = std::chrono::microseconds(16000);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    engine::Application::Quit();
    if (reporter) reporter->PrintSummary();
    if (!headless) engine::Window::Close();
    if (!o.screenshot.empty() && headless) std::printf("garbage-truck: --screenshot needs a window\n");
    if (bot && o.runs > 0 && bot->completedRuns() < o.runs) {
        std::fprintf(stderr, "garbage-truck: only %d of %d runs completed\n", bot->completedRuns(), o.runs);
        return 2;
    }
    return 0;
}
