// The inspection pages pressed with the pointer: graphics settings cycled and edited, the
// debugger switches stored and applied, the game's page paying money and wiping the preferences.
#include "DebugMenuFixture.h"
#include "debug/DebuggerSettingsDebugPage.h"
#include "debug/DeviceInfoDebugPage.h"
#include "debug/GraphicsDebugPage.h"
#include "debug/ProjectDebugPage.h"
#include "debug/ProjectDebugPageCreator.h"
#include "debug/VostelDebugButton.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "kit/economy/SimpleBank.h"
#include "services/Debugger.h"
#include "services/Vostel.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// Puts a tagged camera in the scene through the fixture's hook and finds widgets by the start of
// their label, so a test can press a button without knowing its place in the grid.
class InspectionPagesTest : public DebugMenuFixture {
protected:
    void BeforeMenu() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The pointer is kept because the graphics test edits the clip planes through the page and
        // reads them back from this camera.
        camera = cam->AddComponent<Camera>();
    }
    // A widget of the shown page whose label starts with `label`.
    Transform* Labelled(const std::string& page, const std::string& label) {
        // Labels carry their current value, as in "AntiAliasing: 0", so a test gives only the
        // fixed start. The first match in child order wins; a page without a grid or without a
        // match gives nullptr, which callers can assert on.
        Transform* grid = PageChild(page, "Scroll/Grid");
        for (int i = 0; grid && i < grid->childCount(); ++i)
            if (auto* t = grid->GetChild(i)->gameObject()->GetComponentInChildren<Text>(true);
                t && t->text().rfind(label, 0) == 0)
                return grid->GetChild(i);
        return nullptr;
    }
    // Needs a non-null widget with a Text below it, as neither is checked; most callers assert the
    // result of Labelled first.
    std::string Label(Transform* t) { return t->gameObject()->GetComponentInChildren<Text>(true)->text(); }
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(InspectionPagesTest, CyclingListsWrapAndValuesOutsideThemStartOver) {
    struct Case {
        const std::vector<int>& list;
        int current, next;
    };
    // The last entry goes back to the first, which need not be zero: cascades go from 4 to 1. A
    // value that is not in the list, such as texture limit 5, lands on the first entry too, while
    // 2 to 4 is an ordinary step.
    for (const Case& c :
         {Case{GraphicsDebugPage::TEXTURE_LIMIT_LEVELS, 3, 0}, Case{GraphicsDebugPage::TEXTURE_LIMIT_LEVELS, 5, 0},
          Case{GraphicsDebugPage::AA_LEVELS, 8, 0}, Case{GraphicsDebugPage::AA_LEVELS, 2, 4},
          Case{GraphicsDebugPage::CASCADE_LEVELS, 4, 1}, Case{GraphicsDebugPage::V_SYNC_LEVELS, 4, 0}})
        EXPECT_EQ(GraphicsDebugPage::Next(c.list, c.current), c.next) << c.current;
    int i = 0;
    float f = 0;
    // The whole text has to be a number, so a leading "12" is not enough, and "nan" is refused
    // although the standard conversions accept it.
    EXPECT_FALSE(GraphicsDebugPage::ParseInt("12a", i));
    EXPECT_FALSE(GraphicsDebugPage::ParseFloat("nan", f));
    EXPECT_TRUE(GraphicsDebugPage::ParseFloat("-2.5", f));
    // Exact comparison is fine here, since -2.5 has an exact binary form.
    EXPECT_EQ(f, -2.5f);
}

TEST_F(InspectionPagesTest, GraphicsButtonsChangeTheEngineAndTheirLabels) {
    OpenMenu();
    ShowPage("Graphics");
    // Both values are set after the page is shown and stand at the end of their cycles, so one
    // press has to start from the engine's present value and wrap: 8 to 0, and All to Disable.
    QualitySettings::SetAntiAliasing(8);
    QualitySettings::SetShadows(ShadowQuality::All);
    Transform* aa = Labelled("Graphics", "AntiAliasing");
    ASSERT_NE(aa, nullptr);
    Click(aa);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    // The pressed widget is relabelled in place; the pointer found before the press stays in use.
    EXPECT_EQ(Label(aa), "AntiAliasing: 0");
    Transform* shadows = Labelled("Graphics", "Shadow: ");
    ASSERT_NE(shadows, nullptr);
    Click(shadows);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    EXPECT_EQ(Label(shadows), "Shadow: Disable");

    // The setters take text, as an input field would hand it over, so parsing is part of what is
    // checked.
    auto* page = dynamic_cast<GraphicsDebugPage*>(menu->FindPage("Graphics"));
    page->SetCameraFarClip("250.5");
    EXPECT_EQ(camera->farClipPlane(), 250.5f);
    page->SetCameraNearClip("oops");
    EXPECT_EQ(camera->nearClipPlane(), 0.3f) << "text that does not parse changes nothing";
    page->SetTargetFrameRate("30");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Looked up by its full new text with no frame stepped in between, so the setter itself has to
    // refresh the label.
    EXPECT_NE(Labelled("Graphics", "Target FPS: 30"), nullptr);
    // Frame rate and quality level are set through static calls and would outlast this test, so
    // both are set again at its end.
    Application::SetTargetFrameRate(-1);
    QualitySettings::SetQualityLevel(3);
}

TEST_F(InspectionPagesTest, DebuggerSwitchesAreStoredAndAppliedWhenThePageIsBuilt) {
    OpenMenu();
    ShowPage("Debugger Settings");
    // One press has two effects to check: the list written to storage and the switches of the
    // running debugger.
    Click(Labelled("Debugger Settings", "Disable All"));
    auto stored = VTCore::Vostel::GetList<VTCore::DebuggerSetting>("debugger_settings");
    // The stored list holds one entry for each system, not just those that were changed.
    ASSERT_EQ(stored.size(), static_cast<size_t>(VTCore::SharedSystems::COUNT));
    for (const auto& s : stored) EXPECT_FALSE(s.m_isEnabled) << s.SystemName();
    EXPECT_FALSE(VTCore::Debugger::IsLoggingEnabled(VTCore::SharedSystems::Systems::AUDIO));

    Transform* audio = Labelled("Debugger Settings", "AUDIO");
    ASSERT_NE(audio, nullptr);
    // With all systems off, this press should turn on AUDIO alone, which the count below confirms
    // from storage.
    Click(audio);
    EXPECT_TRUE(VTCore::Debugger::IsLoggingEnabled(VTCore::SharedSystems::Systems::AUDIO));
    stored = VTCore::Vostel::GetList<VTCore::DebuggerSetting>("debugger_settings");
    int on = 0;
    // Each bool adds 0 or 1, so the sum is the number of enabled systems.
    for (const auto& s : stored) on += s.m_isEnabled;
    EXPECT_EQ(on, 1) << "a toggle press stores the list";

    // A page built later (the next run) starts from the stored list and applies it.
    VTCore::Debugger::SetLoggingEnabled(false, VTCore::SharedSystems::Systems::AUDIO);
    // AUDIO was just switched off in the running debugger but is still on in storage, so finding
    // it on after this call shows that the new page read the list and applied it.
    auto* again = menu->AddPage<DebuggerSettingsDebugPage>("Again");
    EXPECT_TRUE(VTCore::Debugger::IsLoggingEnabled(VTCore::SharedSystems::Systems::AUDIO));
    EXPECT_EQ(again->debuggerSettings().size(), stored.size());
    Click(Labelled("Debugger Settings", "Reset Settings"));
    EXPECT_FALSE(VTCore::Debugger::IsLoggingEnabled(VTCore::SharedSystems::Systems::AUDIO)) << "defaults are off";
    // The debugger's switches are static state shared between tests, so it is initialised again
    // before leaving.
    VTCore::Debugger::Initialise();
}

TEST_F(InspectionPagesTest, TheGamesPageGivesMoneyAndClearsPrefsOnlyWhenAskedTwice) {
    menu->gameObject()->AddComponent<ProjectDebugPageCreator>();
    // The creator component gets these frames to add its page, which has to exist before ShowPage
    // asks for it.
    Step(3);
    OpenMenu();
    ShowPage("Garbage Truck");
    Step();
    // The starting balance is not assumed; only the difference counts, so 500 would have to become
    // 10500.
    const int64_t before = VTGameplay::SimpleBank::Instance()->Money();
    Click(Labelled("Garbage Truck", "Give Money"));
    EXPECT_EQ(VTGameplay::SimpleBank::Instance()->Money(), before + 10000);
    EXPECT_NE(Labelled("Garbage Truck", "Money: " + std::to_string(before + 10000)), nullptr) << "shown at once";

    // The page has no knowledge of this key, so its removal shows that the second press wipes
    // everything and not just a list of known names.
    PlayerPrefs::SetString("some_key", "kept?");
    Transform* clear = Labelled("Garbage Truck", "Clear Player Prefs");
    ASSERT_NE(clear, nullptr);
    Click(clear);
    EXPECT_TRUE(PlayerPrefs::HasKey("some_key")) << "the first press only asks";
    EXPECT_EQ(Label(clear), "Press again to clear ALL player prefs");
    Click(clear);
    EXPECT_FALSE(PlayerPrefs::HasKey("some_key"));
    EXPECT_EQ(Label(clear), "Clear Player Prefs");
}

TEST_F(InspectionPagesTest, DeviceInfoShowsThisMachinesFactsUnlessASourceIsGiven) {
    // Without a source (the game): what the platform says, read when the page was configured.
    const DeviceFacts real = DeviceFacts::FromSystem();
    OpenMenu();
    ShowPage("Device Info");
    ASSERT_NE(Labelled("Device Info", "Processor Count: "), nullptr);
    EXPECT_EQ(Label(Labelled("Device Info", "Processor Count: ")),
              "Processor Count: " + std::to_string(real.processorCount));
    // The width is compared with a fixed 720 and not with `real`, so this line depends on the size
    // of the test screen.
    EXPECT_EQ(Label(Labelled("Device Info", "Screen Width: ")), "Screen Width: 720");
    // The comparison above would also hold if both sides were zero; these two checks rule that
    // out.
    EXPECT_GT(real.processorCount, 0);
    EXPECT_GT(real.systemMemory, 0);

    // A page configured after a source is given shows its facts; a zero height gives no ratio.
    DeviceInfoDebugPage::SetFactsSource([] {
        // Fields left unset keep their defaults. The height is then 0, so the page shows a ratio
        // of 0 instead of dividing 100 by it, and the graphics device reads as none.
        DeviceFacts f;
        f.deviceName = "fixed-host";
        f.screenWidth = 100;
        return f;
    });
    menu->AddPage<DeviceInfoDebugPage>("Fixed Device");
    // The source is static and would reach later pages, so it is removed straight after the page
    // is added. The labels below still show the fixed facts, which means they were read during
    // AddPage.
    DeviceInfoDebugPage::SetFactsSource(nullptr);
    Step(2);
    ShowPage("Fixed Device");
    ASSERT_NE(Labelled("Fixed Device", "Device Name: "), nullptr);
    EXPECT_EQ(Label(Labelled("Fixed Device", "Device Name: ")), "Device Name: fixed-host");
    EXPECT_EQ(Label(Labelled("Fixed Device", "Aspect Ratio: ")), "Aspect Ratio: 0");
    EXPECT_EQ(Label(Labelled("Fixed Device", "Graphics Device: ")), "Graphics Device: none (no renderer)");
}
