// The debug logger: time tags, styling, exact wrapping and windowing, bounded memory, and the
// replay of messages logged before it existed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugLogger.h"
#include "debug/LogsCollector.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// Gives each test a world, one text widget of known size and a clock it can set by hand, so that
// tags, wrapping and window heights can be worked out exactly.
class DebugLoggerTest : public ::testing::Test {
protected:
    // Reads size when it runs, so a test may change size and call this again; text then points to
    // a new widget and the earlier one stays in the world unused.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Canvas* canvas = UI::CreateCanvas("Canvas");
        RectTransform* rt =
            UI::CreateRect("LoggerText", canvas->rectTransform(), {0, 0}, {0, 0}, {300, 200}, size, {0, 0});
        text = rt->gameObject()->AddComponent<Text>();
        text->SetFontSize(25);
        text->SetAlignment(TextAnchor::LowerLeft);
    }
    DebugLogger* MakeLogger() {
        auto* l = GameObject::Create("Logger")->AddComponent<DebugLogger>();
        // The clock reads the fixture's now at each call, so a test moves time simply by assigning
        // to it. It is set before Initialize so that no message is tagged with real time.
        l->SetClock([this] { return now; });
        l->Initialize({text});
        return l;
    }
    // Returns a reference to the logger's own lines, not a copy, so it follows later flushes.
    const std::deque<std::string>& Lines(DebugLogger* l) { return l->Find(text)->LoggerLines(); }
    // Measures with the same text settings the logger holds for the widget, so the result can be
    // compared with the widget's width.
    float Width(DebugLogger* l, const std::string& s) { return Text::GetPreferredWidth(s, l->Find(text)->Settings()); }
    float Height(DebugLogger* l, const std::string& s) {
        return Text::GetPreferredHeight(s, l->Find(text)->Settings());
    }

    World world;
    // Width and height of the text widget: the width limits how long a line may get before it
    // wraps, the height how many lines the window shows.
    Vector2 size{600, 300};
    Text* text = nullptr;
    // Seconds, as the logger's clock returns them; 5 gives the tag [00:05].
    float now = 5.0f;
};

}  // namespace

TEST_F(DebugLoggerTest, MessagesAreTaggedLabelledAndSeparatedBySecond) {
    DebugLogger* l = MakeLogger();
    l->HandleNewLog("first", "", LogType::Log);
    l->HandleNewLog("second", "", LogType::Log);
    // 65.5 seconds is tagged [01:05], the fraction being dropped. The second differs from that of
    // the last message, so a line holding one space is put between them.
    now = 65.5f;
    // The empty line inside the message is dropped; only its first line carries the tag and label.
    l->HandleNewLog("line one\nline two\n\nline three", "", LogType::Warning);
    l->HandleNewLog("boom", "at A()\nat B()", LogType::Error);
    l->HandleNewLog("thrown <b>bold</b>", "at C()\n\nat D()", LogType::Exception);
    l->Flush();
    EXPECT_EQ(Lines(l), (std::deque<std::string>{
                            "[00:05] <b><color=#fafafa>Log</color></b> first",
                            "[00:05] <b><color=#fafafa>Log</color></b> second",
                            " ",
                            "[01:05] <b><color=#ffc040>Warning</color></b> line one",
                            "line two",
                            "line three",
                            "[01:05] <b><color=#ff3f14>Error</color></b> boom",
                            "[01:05] <b><color=#ff3f14>Exception</color></b> thrown bold",
                            "at C()",
                            "at D()",
                        }))
        << "same second: no blank line; an error has no stack trace, an exception does; markup is removed";
    // The tag is taken when the message is handled, not when it is flushed: this one arrives at
    // 65.5 and keeps [01:05] although the clock moves on before the flush. An empty message still
    // makes a line, which ends after the label and its space.
    l->HandleNewLog("", "", LogType::Assert);
    now = 3605.0f;
    // 3605 seconds is one hour and five seconds, and the hour is left out.
    EXPECT_EQ(l->TimeTag(), "[00:05]") << "the tag wraps every hour";
    l->Flush();
    EXPECT_EQ(Lines(l).back(), "[01:05] <b><color=#fafafa>Assert</color></b> ");
}

TEST_F(DebugLoggerTest, LinesAreStyled) {
    // The word before " ::" is coloured as a channel, without the separator.
    EXPECT_EQ(DebugLoggerText::StyleLine("AUDIO :: played"), "<color=#61ff8c>AUDIO</color> :: played");
    // After "Bank::" it is the call that is coloured, from the space before its name up to the
    // closing bracket.
    EXPECT_EQ(DebugLoggerText::StyleLine("Bank:: AddMoney(10) done"),
              "Bank::<color=#a3d6ff> AddMoney(10)</color> done");
    // Both spellings, capital and small, are recognised, and their case is kept.
    EXPECT_EQ(DebugLoggerText::StyleLine("enabled True, shown false"),
              "enabled <color=#90f5f3>True</color>, shown <color=#90f5f3>false</color>");
    EXPECT_EQ(DebugLoggerText::StyleLine("nothing here"), "nothing here");
}

// Lines break at characters rather than at words: each line takes as many characters as fit, and
// the break neither drops a space nor adds a hyphen.
TEST_F(DebugLoggerTest, WrappingFillsTheWidthExactly) {
    DebugLogger* l = MakeLogger();
    const std::string words =
        "The quick brown fox jumps over the lazy dog while the garbage truck empties every bin on the street, "
        "one after another, until the very last mailbox is done and the street is clean again.";
    l->HandleNewLog(words, "", LogType::Log);
    l->Flush();
    const auto& lines = Lines(l);
    // More than two lines means at least two breaks are checked below; with a single line the loop
    // would prove little.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Width(l, lines[i]), size.x) << lines[i];
        joined += lines[i];
        if (i + 1 < lines.size()) {
            // The next line's first character would not have fitted.
            const std::string next = lines[i + 1].substr(0, 1);
            // Adding just one character of the following line must overflow the width; otherwise
            // the line was broken too early.
            EXPECT_GT(Width(l, lines[i] + next), size.x) << lines[i];
        }
    }
    EXPECT_EQ(joined, "[00:05] <b><color=#fafafa>Log</color></b> " + words) << "nothing lost or added";
}

TEST_F(DebugLoggerTest, TheWindowFitsTheHeightAndScrollsInsideTheLines) {
    DebugLogger* l = MakeLogger();
    // The messages are short and share one second, so each gives exactly one line and no blank
    // ones come between: 100 messages, 100 lines.
    for (int i = 0; i < 100; ++i) l->HandleNewLog("message " + std::to_string(i), "", LogType::Log);
    l->Flush();
    DebugLoggerText* t = l->Find(text);
    const int count = static_cast<int>(t->LoggerLines().size());
    ASSERT_EQ(count, 100);

    l->DisplayLastLogs(text);
    // A reference to the live window, so the checks after each scroll see its new state without
    // fetching it again.
    const DisplayedLoggerLines& w = t->DisplayedLines();
    EXPECT_TRUE(w.IsBottom);
    EXPECT_EQ(w.LastLineId, count - 1);
    EXPECT_LE(Height(l, w.LinesToString()), size.y);
    // The line just above the window is added to it and must exceed the height. This needs a first
    // id above 0, which holds as 100 lines are far taller than the widget.
    EXPECT_GT(Height(l, t->LoggerLines()[w.FirstLineId - 1] + "\n" + w.LinesToString()), size.y)
        << "no room for one more";
    EXPECT_EQ(text->text(), w.LinesToString());
    const int shown = w.LinesCount();
    EXPECT_NEAR(l->GetScrollValue(text), 1.0f, 1e-6f);
    // The share of the lines that is visible, as a scroll bar's handle needs it: 10 lines shown
    // out of 100 would give 0.1.
    EXPECT_NEAR(l->GetScrollSize(text), shown / 100.0f, 1e-6f);

    l->DisplayShiftedLogs(text, 5);
    EXPECT_EQ(w.LastLineId, count - 1) << "scrolling down at the bottom stays";
    // Negative shifts go up: from last id 99, ten lines up is 89, which is count - 11.
    l->DisplayShiftedLogs(text, -10);
    EXPECT_EQ(w.LastLineId, count - 11);
    EXPECT_FALSE(w.IsBottom);
    l->DisplayFirstLogs(text);
    EXPECT_EQ(w.FirstLineId, 0);
    EXPECT_EQ(w.LinesCount(), shown);
    l->DisplayShiftedLogs(text, -3);
    EXPECT_EQ(w.FirstLineId, 0) << "scrolling up at the top stays";
    // The scroll value runs from 0 at the top to 1 at the bottom.
    EXPECT_EQ(l->GetScrollValue(text), 0.0f);
    l->DisplayShiftedLogs(text, 1000);
    EXPECT_TRUE(w.IsBottom) << "a long scroll stops at the bottom";
    EXPECT_EQ(w.LastLineId, count - 1);

    // A widget that nobody fed answers nothing.
    Text* other = GameObject::Create("Other")->AddComponent<Text>();
    // The logger was initialised with text alone, so this widget has no entry; the calls must cope
    // and return false, zero or an empty string.
    l->DisplayLastLogs(other);
    EXPECT_FALSE(l->IsDisplayingBottomLogs(other));
    EXPECT_EQ(l->GetScrollSize(other), 0.0f);
    EXPECT_EQ(l->GetAllLogs(other), "");
}

TEST_F(DebugLoggerTest, AWindowShrinksToOneLineButNoFewer) {
    size = {600, 5};  // lower than one line
    // Run a second time so that a widget is built with the new size; the logger is made afterwards
    // and so gets the new one.
    SetUp();
    DebugLogger* l = MakeLogger();
    for (int i = 0; i < 10; ++i) l->HandleNewLog(std::string("m").append(std::to_string(i)), "", LogType::Log);
    l->Flush();
    l->DisplayLastLogs(text);
    EXPECT_EQ(l->Find(text)->DisplayedLines().LinesCount(), 1);
    l->DisplayFirstLogs(text);
    EXPECT_EQ(l->Find(text)->DisplayedLines().LinesCount(), 1);
    EXPECT_EQ(l->Find(text)->DisplayedLines().Lines[0], "[00:05] <b><color=#fafafa>Log</color></b> m0");
}

TEST_F(DebugLoggerTest, AnEmptyLogShowsNothingAndScrollsNowhere) {
    DebugLogger* l = MakeLogger();
    l->DisplayLastLogs(text);
    l->DisplayShiftedLogs(text, -4);
    l->DisplayFirstLogs(text);
    EXPECT_EQ(text->text(), "");
    // A known widget with no lines counts as being at the bottom, unlike a widget the logger has
    // no entry for, which answers false.
    EXPECT_TRUE(l->IsDisplayingBottomLogs(text));
    EXPECT_EQ(l->GetScrollValue(text), 0.0f);
}

TEST_F(DebugLoggerTest, AFloodIsBoundedAndTheWindowFollowsTheKeptLines) {
    DebugLogger* l = MakeLogger();
    for (int i = 0; i < 20000; ++i) l->HandleNewLog("flood " + std::to_string(i), "", LogType::Log);
    // Nothing has been turned into lines yet, so the limit has to hold while messages are being
    // added.
    EXPECT_LE(l->pendingCount(), DebugLogger::MAX_PENDING_LOGS) << "the queue drops the oldest";
    world.Step(1.0f / 60);
    EXPECT_GT(l->pendingCount(), 0u) << "a frame turns only a budget's worth into lines";
    l->Flush();
    const auto& lines = Lines(l);
    // The kept lines may exceed MAX_LINES by up to an eighth, so the limit is not exact after each
    // line.
    EXPECT_LE(lines.size(), static_cast<size_t>(DebugLoggerText::MAX_LINES + DebugLoggerText::MAX_LINES / 8));
    EXPECT_EQ(lines.back(), "[00:05] <b><color=#fafafa>Log</color></b> flood 19999") << "the newest are kept";
    // The window is put at the oldest lines on purpose, since those are the ones dropped when
    // another 1000 messages arrive. Its ids then have to move with the kept lines, or they would
    // name other lines or run out of range.
    l->DisplayFirstLogs(text);
    for (int i = 0; i < 1000; ++i) l->HandleNewLog("more " + std::to_string(i), "", LogType::Log);
    l->Flush();
    const DisplayedLoggerLines& w = l->Find(text)->DisplayedLines();
    EXPECT_GE(w.FirstLineId, 0);
    EXPECT_LT(w.LastLineId, static_cast<int>(Lines(l).size()));
    EXPECT_EQ(w.Lines.front(), Lines(l)[w.FirstLineId]) << "the window's ids still name its lines";
}

TEST_F(DebugLoggerTest, MessagesLoggedBeforeTheLoggerAreReplayedInOrder) {
    auto* collector = GameObject::Create("Collector")->AddComponent<LogsCollector>();
    // Must come before the first message, as the collector is what keeps messages until a logger
    // exists.
    collector->Activate();
    Debug::Log("early one");
    Debug::Log("early two");
    // Making the logger takes over the two kept messages, so they come ahead of "late", which is
    // logged afterwards.
    DebugLogger* l = MakeLogger();
    Debug::Log("late");
    l->Flush();
    const auto& lines = Lines(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("early one"), std::string::npos);
    EXPECT_NE(lines[1].find("early two"), std::string::npos);
    EXPECT_NE(lines[2].find("late"), std::string::npos);
    // One frame has to pass before the finished collector is gone from the world.
    world.Step(1.0f / 60);
    EXPECT_TRUE(world.FindObjectsOfType<LogsCollector>(true).empty()) << "the collector is done";
    EXPECT_EQ(l->GetAllLogs(text).find("<"), std::string::npos) << "saved text carries no markup";
}
