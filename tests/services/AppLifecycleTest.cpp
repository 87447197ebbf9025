// The phone's lifecycle through the platform layer: each system event is pushed into SDL's queue,
// as SDL's Android shell does, and must act before the queue is ever pumped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "SaveTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "services/AudioAccess.h"
#include "services/Bootstrap.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/Vostel.h"

using namespace VTCore;

namespace {

// One run of the game over the preferences folder in force at the time, so a test must set the
// folder up first. The preferences are read again from disk, which keeps values of an earlier run
// from leaking in. The object stays inactive until all three components are on it, so the
// bootstrap finds the others when it is activated.
struct GameRun {
    engine::World world;
    GameRun() {
        engine::PlayerPrefs::Reload();
        engine::GameObject* go = engine::GameObject::Create("Bootstrap");
        go->SetActive(false);
        go->AddComponent<SaveData::ProjectSaveDataInterface>();
        go->AddComponent<VTAudio::AudioInterface>();
        go->AddComponent<Bootstrap>();
        go->SetActive(true);
        world.Step(0.02f);
    }
};

// SDL's event system has to be up before the lifecycle hook is installed, and the teardown undoes
// the two in reverse. Tests then push events and look at the application's state.
class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine::AppLifecycle::Install();
    }
    void TearDown() override {
        engine::AppLifecycle::Uninstall();
        // Some tests never pump the queue, so leftover events are thrown away here before the next
        // test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        // These flags belong to the whole process, so a test that ended paused would hand that
        // state to the next one.
        engine::Application::SetInBackground(false);
        engine::Application::SetBackgroundPause(false);
        engine::Application::SetPaused(false);
    }
    static void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        // SDL copies the event, so the local may go out of scope, and it calls event watchers
        // during the push, on the pushing thread. That is how an event can act before anything
        // pumps the queue.
        SDL_PushEvent(&e);
    }
};

}  // namespace

// What is on the disk the moment the event was pushed is what a killed app starts from.
TEST_F(AppLifecycleTest, BackgroundAndTerminatingSaveTheStoreAtOnce) {
    for (Uint32 event : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}) {
        SCOPED_TRACE(event);
        savetest::PrefsFolder folder;
        std::string killed = folder.path() + "/at-kill";
        {
            // The copy is taken inside this scope, while the run is alive, so a save made during
            // its destruction cannot pass for one made by the event.
            GameRun run;
            Vostel::SetInt("current_level", 7);
            engine::LogCapture log;
            Push(event);
            std::filesystem::create_directories(killed);
            std::filesystem::copy_file(folder.path() + "/PlayerPrefs.json", killed + "/PlayerPrefs.json");
            // Termination is seen as quitting, the move to the background as a pause.
            EXPECT_TRUE(event == SDL_APP_TERMINATING ? engine::Application::isQuitting()
                                                     : engine::Application::isPaused());
        }
        // Points the store at the copy. It must come before the next run, whose constructor reads
        // the preferences.
        engine::Application::SetPersistentDataPath(killed);
        GameRun next;
        EXPECT_EQ(Vostel::GetInt("current_level", 0), 7);
    }
}

TEST_F(AppLifecycleTest, ForegroundResumesAndBackgroundStopsDrawing) {
    savetest::PrefsFolder folder;
    GameRun run;
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_TRUE(engine::Application::isInBackground());
    run.world.Step(0.02f);  // the queued copies change nothing
    EXPECT_TRUE(engine::Application::isPaused());
    Push(SDL_APP_WILLENTERFOREGROUND);
    // Drawing may resume after the first foreground event; the pause is checked only after the
    // second.
    EXPECT_FALSE(engine::Application::isInBackground());
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(AppLifecycleTest, LowMemoryDropsCachedResources) {
    savetest::PrefsFolder folder;
    GameRun run;
    ASSERT_TRUE(engine::Resources::WriteFile("Prefabs/Plain.prefab.json", R"({"root": {"name": "Plain"}})"));
    // The reference does not keep the template alive: it turns false once the template is
    // destroyed, which the checks below rely on.
    engine::Ref<engine::GameObject> plain = engine::Resources::Load("Prefabs/Plain");
    ASSERT_TRUE(plain);
    int raised = 0;
    auto onLow = engine::Delegate<>::FromFunctor(&raised, [&] { ++raised; });
    engine::Application::lowMemory.Add(onLow);
    engine::LogCapture log;
    Push(SDL_APP_LOWMEMORY);
    // The delegate writes to a local of this test, so it has to be removed before the test
    // returns.
    engine::Application::lowMemory.Remove(onLow);
    // Read before any frame is stepped, so the handler must have run inside the push.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("low on memory"));
    run.world.Step(0.02f);
    EXPECT_FALSE(plain) << "the template was dropped";
    EXPECT_NE(engine::Resources::Load("Prefabs/Plain"), nullptr) << "and loads again on demand";
}

// Android sends the warning from its UI thread: nothing is freed under a running frame, the game's
// next frame does it.
TEST_F(AppLifecycleTest, LowMemoryFromAnotherThreadWaitsForTheGamesFrame) {
    savetest::PrefsFolder folder;
    GameRun run;
    ASSERT_TRUE(engine::Resources::WriteFile("Prefabs/Plain.prefab.json", R"({"root": {"name": "Plain"}})"));
    engine::Ref<engine::GameObject> plain = engine::Resources::Load("Prefabs/Plain");
    ASSERT_TRUE(plain);
    engine::LogCapture log;
    std::thread ui([] { Push(SDL_APP_LOWMEMORY); });
    // Once joined, the push is over. The checks that follow therefore show that the work was put
    // off, not that the event had yet to arrive.
    ui.join();
    EXPECT_TRUE(plain) << "untouched from the other thread";
    EXPECT_FALSE(log.Contains("low on memory"));
    run.world.Step(0.02f);  // the frame's event pump
    EXPECT_TRUE(log.Contains("low on memory"));
    EXPECT_FALSE(plain);
}

// The activity reports its insets from the UI thread; the screen takes them at the game's frame.
TEST_F(AppLifecycleTest, SafeAreaFromTheUiThreadReachesTheScreenAtTheNextFrame) {
    savetest::PrefsFolder folder;
    GameRun run;
    // Screen size and safe area are shared by the whole process, so both are kept and put back at
    // the end.
    const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
    const engine::Rect oldArea = engine::Screen::safeArea();
    engine::Screen::SetSize(1080, 2400);
    engine::Rect before = engine::Screen::safeArea();
    // The area starts at 60 and is 2240 high on a screen of 2400, which leaves 100 free at the far
    // end.
    std::thread ui([] { engine::AppLifecycle::PostSafeArea({0, 60, 1080, 2240}); });
    ui.join();
    EXPECT_EQ(engine::Screen::safeArea().height, before.height);
    run.world.Step(0.02f);
    EXPECT_EQ(engine::Screen::safeArea().y, 60.0f);
    EXPECT_EQ(engine::Screen::safeArea().height, 2240.0f);
    // The size goes first, so that the saved area is the last value set.
    engine::Screen::SetSize(oldWidth, oldHeight);
    engine::Screen::SetSafeArea(oldArea);
}
