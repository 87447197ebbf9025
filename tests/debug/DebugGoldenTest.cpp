// Every page of the debug menu drawn offscreen at a landscape and a portrait phone size and
// compared with its committed golden picture (tools/update-debug-goldens rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "debug/DebugLogger.h"
#include "debug/DebugLoggerDebugPage.h"
#include "debug/DeviceInfoDebugPage.h"
#include "debug/ProjectDebugPageCreator.h"
#include "debug/VostelDebugMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "services/Bootstrap.h"
#include "services/CoreAccess.h"
#include "services/CoreUI.h"
#include "support/GoldenImage.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// One screen size of the test matrix; name ends both the picture's name and the test's name, so it
// must stay unique among the sizes.
struct Size {
    int width, height;
    const char* name;
};

// The title has to equal the page object's name exactly, while file goes into the picture and test
// names, where GoogleTest allows no spaces: "Debug Menu" becomes "DebugMenu".
struct PageCase {
    const char* title;
    const char* file;
};

class DebugGoldenTest : public ::testing::TestWithParam<std::tuple<Size, PageCase>> {
protected:
    void SetUp() override {
        goldentest::GoldenWindow::UseSuite("debug", "tools/update-debug-goldens");
        const Size size = std::get<0>(GetParam());
        // Skipping returns from SetUp at once and the test body does not run, but TearDown still
        // does, so it has to cope with a world that was not created.
        if (!window.Open(size.width, size.height))
            GTEST_SKIP() << "No OpenGL ES 3.0 context can be made on this machine; golden pictures skipped";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/gt-debug-golden-XXXXXX";
        dataDir = mkdtemp(pattern);
        Application::SetPersistentDataPath(dataDir);
        // Reloading after the path change makes the preferences come from the new folder, so
        // settings left by an earlier run cannot alter a picture.
        PlayerPrefs::Reload();
        world = std::make_unique<World>();
        auto* core = VTCore::Bootstrap::InitialiseCoreServices();
        auto ui = std::make_unique<VTCore::CoreUI>();
        ui->Initialise(nullptr);
        core->SetCoreUI(std::move(ui));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetClearFlags(Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor({0.56f, 0.83f, 1.0f, 1.0f});
        GameObject::Create("Truck")->transform()->SetParent(GameObject::Create("Street")->transform(), false);
        // The device page shows fixed facts, not this machine's.
        DeviceInfoDebugPage::SetFactsSource([size] {
            // The lambda is called after SetUp has returned, so it holds its own copy of size.
            DeviceFacts f;
            f.deviceName = "golden-host";
            f.deviceModel = "Reference Board";
            f.deviceType = "Handheld";
            f.operatingSystem = "Linux 6.1.0";
            f.processorType = "Example 8-core CPU @ 2.40GHz";
            f.processorFrequency = 2400;
            f.processorCount = 8;
            f.graphicsDevice = "Example GPU";
            f.graphicsVersion = "OpenGL ES 3.0 (fixed)";
            f.graphicsMemory = 0;
            f.systemMemory = 3800;
            f.supportsHaptics = true;
            f.screenWidth = size.width;
            f.screenHeight = size.height;
            f.screenDpi = 320;
            return f;
        });
    }
    void TearDown() override {
        // The facts source is static and would otherwise outlive this test and feed later ones.
        DeviceInfoDebugPage::SetFactsSource(nullptr);
        // The world goes before the window, so its objects are destroyed while the window is still
        // open.
        world.reset();
        window.Close();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    goldentest::GoldenWindow window;
    std::unique_ptr<World> world;
    std::string dataDir;
};

}  // namespace

TEST_P(DebugGoldenTest, Page) {
    const PageCase page = std::get<1>(GetParam());
    VostelDebugMenu* menu = DebugMenuCreatorTool::CreateDebugMenu();
    // Supplies the "Garbage Truck" page, which is not among the menu's standard pages.
    menu->gameObject()->AddComponent<ProjectDebugPageCreator>();
    // The menu builds its pages and then activates them after a delay, so a few frames must pass
    // before paging.
    for (int i = 0; i < 4; ++i) world->Step(1.0f / 60.0f);
    // The log shows fixed lines at a fixed time, whatever the machine logged while starting.
    if (auto* logger = menu->GetComponent<DebugLogger>()) {
        // Messages handled from here on are tagged [01:15], since 75 seconds is one minute and
        // fifteen.
        logger->SetClock([] { return 75.0f; });
        logger->Flush();
    }
    menu->OnTogglePressed();
    // At most one press per page, which is a full round; a title that no page has ends the loop
    // and fails the assertion below instead of paging forever.
    for (size_t i = 0;
         i < menu->pages().size() && menu->pages()[menu->currentPage()]->gameObject()->name() != page.title; ++i)
        menu->OnNextPagePressed();
    ASSERT_EQ(menu->pages()[menu->currentPage()]->gameObject()->name(), page.title);
    if (std::string(page.title) == "Logger") {
        auto* loggerPage = dynamic_cast<DebugLoggerDebugPage*>(menu->FindPage("Logger"));
        DebugLogger* logger = loggerPage->debugLogger();
        // Find gives a pointer to the logger's own entry for this widget, so assigning through it
        // replaces the kept lines in place.
        DebugLoggerText* lines = logger->Find(loggerPage->loggerText());
        // Start from an empty log so that only these lines show.
        *lines = DebugLoggerText(loggerPage->loggerText());
        // Between them the three messages show the channel, call and boolean colours, a message
        // that spans two lines, and the label of each of three log types.
        logger->HandleNewLog("CORE :: Bootstrap:: Initialise() done, haptics enabled True", "", LogType::Log);
        logger->HandleNewLog("AUDIO :: a clip is missing\nsecond line of the warning", "", LogType::Warning);
        logger->HandleNewLog("The save bucket could not be read", "", LogType::Error);
        logger->Flush();
    }
    // Capture starts only now, so the error count at the end covers drawing and comparing, not the
    // start of the menu.
    LogCapture log;
    goldentest::Picture shot = window.Shoot(*world, 30);
    const Size size = std::get<0>(GetParam());
    // For the device page at the tall size this gives "DebugMenu_DeviceInfo_portrait".
    const std::string name = std::string("DebugMenu_") + page.file + "_" + size.name;
    goldentest::GoldenResult r = goldentest::GoldenWindow::Check(shot, name);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Two sizes times eight pages make sixteen tests, named file first and then size, such as
// "DeviceInfo_portrait".
INSTANTIATE_TEST_SUITE_P(
    Pages, DebugGoldenTest,
    ::testing::Combine(::testing::Values(Size{1280, 720, "landscape"}, Size{720, 1280, "portrait"}),
                       ::testing::Values(PageCase{"Core", "Core"}, PageCase{"Debug Menu", "DebugMenu"},
                                         PageCase{"Debugger Settings", "DebuggerSettings"},
                                         PageCase{"Logger", "Logger"}, PageCase{"Graphics", "Graphics"},
                                         PageCase{"Device Info", "DeviceInfo"}, PageCase{"Inspector", "Inspector"},
                                         PageCase{"Garbage Truck", "Project"})),
    [](const auto& info) { return std::string(std::get<1>(info.param).file) + "_" + std::get<0>(info.param).name; });
