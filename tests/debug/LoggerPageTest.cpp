// The Logger page in the menu: the log shown as it arrives, held halves that scroll faster the
// longer they are held, the options row, and saving the log.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DebugMenuFixture.h"
#include "debug/DebugLoggerDebugPage.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// Opens the menu on the Logger page before each test and gives short ways to reach its parts, read
// the range of lines on show and hold the pointer down.
class LoggerPageTest : public DebugMenuFixture {
protected:
    void SetUp() override {
        // The base runs first because it provides the menu that the next line searches.
        DebugMenuFixture::SetUp();
        page = dynamic_cast<DebugLoggerDebugPage*>(menu->FindPage("Logger"));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // `page` without checking it.
        ASSERT_NE(page, nullptr);
        OpenMenu();
        ShowPage("Logger");
    }
    Transform* Part(const std::string& path) { return PageChild("Logger", path); }
    // Asks the logger for the lines shown in this page's text. The text has to be registered with
    // the logger, since the result of Find is used unchecked.
    const DisplayedLoggerLines& Window() { return page->debugLogger()->Find(page->loggerText())->DisplayedLines(); }
    void Hold(Transform* t, float seconds) {
        Input::QueueMousePosition(CentreOf(t));
        Input::QueueMouseButton(0, true);
        // The cast drops any part of a frame, so a hold can be up to one frame shorter than asked.
        Step(static_cast<int>(seconds / kDt));
        Input::QueueMouseButton(0, false);
        // The release is only queued above; this frame delivers it, so the button is up when Hold
        // returns.
        Step();
    }
    std::string ReadFile(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a test needs at least one
        // check for text that must be present.
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    DebugLoggerDebugPage* page = nullptr;
};

}  // namespace

TEST_F(LoggerPageTest, ThePanelReplacesTheListAndShowsTheNewestLines) {
    EXPECT_EQ(Part("Scroll"), nullptr) << "the list's scroll view is gone";
    ASSERT_NE(Part("LoggerPanel/ContentPanel/LoggerText"), nullptr);
    for (const char* name :
         {"LoggerPanel/ScrollButtonUp", "LoggerPanel/ScrollButtonDown", "LoggerScrollbar", "OptionsMenu/GoToTopButton",
          "OptionsMenu/GoToBottomButton", "OptionsMenu/SaveLogs", "OptionsMenu/OnScreenConsoleToggle"})
        EXPECT_NE(Part(name), nullptr) << name;
    Debug::Log("hello from the game");
    // Two frames are allowed for the line to reach the text on screen.
    Step(2);
    EXPECT_NE(page->loggerText()->text().find("hello from the game"), std::string::npos);
    EXPECT_TRUE(Window().IsBottom);
}

TEST_F(LoggerPageTest, HoldingAHalfScrollsFasterTheLongerItIsHeld) {
    for (int i = 0; i < 400; ++i) Debug::Log("line " + std::to_string(i));
    // Lets the 400 lines settle before measuring; a line arriving later would move the bottom
    // while the scroll distance is counted from it.
    Step(60);
    page->debugLogger()->Flush();
    Step();
    ASSERT_TRUE(Window().IsBottom);
    // Ids grow towards newer lines and the top is 0, so the distance scrolled up is this value
    // minus the present first id.
    const int bottom = Window().FirstLineId;
    EXPECT_TRUE(Part("LoggerScrollbar")->gameObject()->activeSelf()) << "more lines than fit";

    Hold(Part("LoggerPanel/ScrollButtonUp"), 1.0f);
    // 20 lines a second rising tenfold over three seconds: about 30 lines in the first second.
    const int first = bottom - Window().FirstLineId;
    // The figure fits a speed of 20 * 10^(t/3): over the first second that sums to 20 * 3 / ln 10
    // * (10^(1/3) - 1), about 30.1 lines. A straight rise from 20 to 200 would give 50.
    EXPECT_NEAR(first, 30, 3);
    EXPECT_FALSE(Window().IsBottom);
    const int before = Window().FirstLineId;
    Step(30);
    EXPECT_EQ(Window().FirstLineId, before) << "released: it stops, and new lines do not move it";

    // By the same curve three seconds cover about 234 lines, far more than the 30 needed, so this
    // also shows that scrolling stops at the end.
    Hold(Part("LoggerPanel/ScrollButtonDown"), 3.0f);
    EXPECT_TRUE(Window().IsBottom) << "three seconds down pass the ~30 lines back to the bottom";
    Click(Part("OptionsMenu/GoToTopButton"));
    EXPECT_EQ(Window().FirstLineId, 0);
    // The scrollbar runs from 0 at the oldest line to 1 at the newest.
    EXPECT_EQ(page->scrollbar()->value(), 0.0f);
    Click(Part("OptionsMenu/GoToBottomButton"));
    EXPECT_TRUE(Window().IsBottom);
    EXPECT_NEAR(page->scrollbar()->value(), 1.0f, 1e-5f);
}

TEST_F(LoggerPageTest, TheConsoleShowsOverTheGameWhenSwitchedOn) {
    // The console hangs from the menu itself and not from the Logger page, and it is found here
    // while still switched off.
    GameObject* console = menu->transform()->Find("OnScreenConsole")->gameObject();
    EXPECT_EQ(console->transform()->GetSiblingIndex(), 0) << "drawn below the menu";
    EXPECT_FALSE(console->activeSelf());
    // The label names what the next press will do, not the present state, so it reads "Enable"
    // while the console is off.
    auto* label = Part("OptionsMenu/OnScreenConsoleToggle/Text")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Enable Console");
    Click(Part("OptionsMenu/OnScreenConsoleToggle"));
    EXPECT_TRUE(console->activeSelf());
    EXPECT_EQ(label->text(), "Disable Console");
    Debug::Log("seen on the console");
    Step(2);
    // The console has a text of its own, apart from the one on the page, and the new line has to
    // reach it as well.
    auto* consoleText = console->transform()->Find("LoggerText")->gameObject()->GetComponent<Text>();
    EXPECT_NE(consoleText->text().find("seen on the console"), std::string::npos);
    Click(Part("OptionsMenu/OnScreenConsoleToggle"));
    EXPECT_FALSE(console->activeSelf());
    EXPECT_EQ(label->text(), "Enable Console");
}

TEST_F(LoggerPageTest, SavingReplacesTheFileWithTheWholeLog) {
    const std::string path = dataDir + "/DebugLogs.txt";
    // Puts old content in the way: appending, or writing over it without cutting the rest, could
    // leave some of it behind.
    ASSERT_TRUE(FileIO::WriteAtomic(path, "an older, longer log that must not survive in any part"));
    Debug::Log("saved <b>line</b>");
    Debug::LogWarning("and a warning");
    Click(Part("OptionsMenu/SaveLogs"));
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.find("older"), std::string::npos);
    // A saved line starts with its type and has lost its tags: "saved <b>line</b>" becomes "Log
    // saved line".
    EXPECT_NE(saved.find("Log saved line"), std::string::npos);
    EXPECT_NE(saved.find("Warning and a warning"), std::string::npos);
    EXPECT_EQ(saved.find('<'), std::string::npos) << "no markup in the file";
    Step(2);
    // Saving reports itself through the log, so the message shows up on the page as well.
    EXPECT_NE(page->loggerText()->text().find("The logs were saved to '" + path + "'."), std::string::npos);
}

TEST_F(LoggerPageTest, ASaveWhoseFolderIsMissingOrReadOnlyIsReported) {
    Debug::Log("to keep");
    // Two levels are missing here, so making only the last folder would not be enough.
    const std::string missing = dataDir + "/not/yet";
    Application::SetPersistentDataPath(missing);
    EXPECT_TRUE(page->SaveLogs()) << "a missing folder is made";
    EXPECT_TRUE(FileIO::IsFile(missing + "/DebugLogs.txt"));

    // A file where the folder should be, and a read-only file system: both fail, said as such.
    const std::string blocked = dataDir + "/blocker";
    ASSERT_TRUE(FileIO::WriteAtomic(blocked, "x"));
    // A folder cannot be made below the plain file "blocker", and Linux lets nobody create files
    // in /proc, so the second case fails even for root, whom ordinary permissions would not stop.
    for (const std::string& folder : {blocked + "/sub", std::string("/proc")}) {
        SCOPED_TRACE(folder);
        Application::SetPersistentDataPath(folder);
        // A new capture for each folder, so a message from one round cannot satisfy the next.
        LogCapture capture;
        EXPECT_FALSE(page->SaveLogs());
        EXPECT_TRUE(capture.Contains("The logs could not be saved to '" + folder + "/DebugLogs.txt'."));
        EXPECT_FALSE(capture.Contains("The logs were saved"));
    }
    // The data path is a static setting, so it goes back to the fixture's folder.
    Application::SetPersistentDataPath(dataDir);
}
