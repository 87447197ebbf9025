// A flood of log lines reaching the debug logger in one frame, with the Logger page and the
// on-screen console both showing the log: the time of that frame (the 10,000 log calls and the
// world's step), and how many lines and queued messages the logger holds afterwards.
#include <benchmark/benchmark.h>

#include <string>

#include "debug/DebugLogger.h"
#include "debug/DebugLoggerDebugPage.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {
// One flood frame, out of line so that callgrind can count it alone
// (--toggle-collect='*FloodFrame*', see docs/DEBUG.md).
[[gnu::noinline]] void FloodFrame(World& world, std::string& message, int lines) {
    for (int i = 0; i < lines; ++i) {
        message.replace(message.size() - 7, 7, std::to_string(1000000 + i % 1000000).substr(0, 7));
        Debug::Log(message);
    }
    world.Step(1.0f / 60);
}
}  // namespace

static void BM_FloodOfLogLinesInOneFrame(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    Screen::SetSize(720, 1280);
    Application::SetPersistentDataPath("/tmp/gt-bench-debug");
    World world;
    VostelDebugMenu* menu = DebugMenuCreatorTool::CreateDebugMenu();
    for (int i = 0; i < 4; ++i) world.Step(1.0f / 60);
    menu->OnTogglePressed();
    while (menu->pages()[menu->currentPage()]->name() != "Logger") menu->OnNextPagePressed();
    auto* page = dynamic_cast<DebugLoggerDebugPage*>(menu->FindPage("Logger"));
    page->ToggleOnScreenConsole();
    world.Step(1.0f / 60);
    DebugLogger* logger = page->debugLogger();
    std::string message = "AUDIO :: a flood of messages, line 0000000";
    // Both windows full from the first measured frame on, however fast the machine.
    for (int i = 0; i < 200; ++i) Debug::Log(message);
    logger->Flush();
    world.Step(1.0f / 60);
    for (auto _ : state) FloodFrame(world, message, lines);
    state.counters["pending"] = static_cast<double>(logger->pendingCount());
    state.counters["lines"] = static_cast<double>(logger->Find(page->loggerText())->LoggerLines().size());
}
BENCHMARK(BM_FloodOfLogLinesInOneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// The parts of that frame: the log calls alone, and a frame of the menu with nothing new.
static void BM_PartsOfTheFrame(benchmark::State& state) {
    Screen::SetSize(720, 1280);
    World world;
    VostelDebugMenu* menu = DebugMenuCreatorTool::CreateDebugMenu();
    for (int i = 0; i < 4; ++i) world.Step(1.0f / 60);
    menu->OnTogglePressed();
    while (menu->pages()[menu->currentPage()]->name() != "Logger") menu->OnNextPagePressed();
    world.Step(1.0f / 60);
    DebugLogger* logger = menu->GetComponent<DebugLogger>();
    for (auto _ : state) {
        if (state.range(0) == 2) {
            for (int i = 0; i < 10000; ++i) logger->HandleNewLog("AUDIO :: a flood of messages", "", LogType::Log);
            state.PauseTiming();
            logger->Flush();
            state.ResumeTiming();
        } else if (state.range(0) == 0) {
            for (int i = 0; i < 10000; ++i) Debug::Log("AUDIO :: a flood of messages");
            state.PauseTiming();
            logger->Flush();
            state.ResumeTiming();
        } else {
            world.Step(1.0f / 60);
        }
    }
}
BENCHMARK(BM_PartsOfTheFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
