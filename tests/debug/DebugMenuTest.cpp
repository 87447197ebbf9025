// The debug menu built in code: its pages and paging, its widgets, pressed with the pointer.
#include <vector>

#include "DebugMenuFixture.h"
#include "debug/DebugMenuDebugPage.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugInputField.h"
#include "debug/VostelDebugText.h"
#include "debug/VostelDebugToggle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace VTDebug::DebugMenu;

namespace {

// What the page's callbacks were given, in order of arrival, so that tests can check the arguments
// as well as the number of calls.
struct Heard {
    std::vector<std::string> clicks;
    std::vector<std::tuple<std::string, bool, bool>> toggles;
    std::vector<std::string> edits;
};
// The menu creates the page itself, so the callbacks reach the running test's record through this
// pointer. It is valid only between SetUp and TearDown.
Heard* g_heard = nullptr;

// A page with one widget of each kind, reporting what it is asked to do.
class WidgetsPage : public VostelDebugPage {
public:
    // Each override fills one of the base page's lists of widget descriptions; the widgets
    // themselves are made from those lists when the page is built.
    void AddFunctionButtonsToList() override {
        m_debugButtons.push_back(
            {"Press Me", [] { g_heard->clicks.push_back("Press Me"); }, Color::blue(), Color::white()});
    }
    void AddFunctionTogglesToList() override {
        DebugToggleConfig c;
        c.m_toggleDesc = "Switch";
        // Receives the toggle's label, its new state and whether that state is to be saved.
        c.m_callBack = [](const std::string& l, bool on, bool save) { g_heard->toggles.emplace_back(l, on, save); };
        m_debugToggles.push_back(c);
    }
    void AddInputFieldsToList() override {
        // The starting text, the kind of input accepted, and the callback for a finished edit.
        m_inputFields.push_back(
            {"42", InputField::ContentType::IntegerNumber, [](const std::string& t) { g_heard->edits.push_back(t); }});
    }
    void AddTextStringsToList() override {
        m_debugText.push_back({"Hello", Color::black(), 20, TextAnchor::MiddleLeft});
        // The base page adds its two version texts, here after "Hello", so this page ends up with
        // three texts.
        VostelDebugPage::AddTextStringsToList();
    }
};

class DebugMenuTest : public DebugMenuFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp and cleared before the base TearDown, so the pointer is in
        // place whenever the menu exists and does not outlast the record.
        g_heard = &heard;
        DebugMenuFixture::SetUp();
    }
    void TearDown() override {
        g_heard = nullptr;
        DebugMenuFixture::TearDown();
    }
    std::string Shown() const { return menu->pages()[menu->currentPage()]->gameObject()->name(); }
    Heard heard;
};

}  // namespace

TEST_F(DebugMenuTest, BuiltInCodeAsAnOverlayWithTheStandardPagesClosed) {
    EXPECT_EQ(menu->gameObject()->name(), "DebugMenu");
    EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder(), 20000);
    auto* scaler = menu->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1242, 2208));
    std::vector<std::string> titles;
    for (VostelDebugPage* p : menu->pages()) titles.push_back(p->gameObject()->name());
    EXPECT_EQ(titles, (std::vector<std::string>{"Core", "Debug Menu", "Debugger Settings", "Logger", "Graphics",
                                                "Device Info", "Inspector"}));
    EXPECT_FALSE(menu->isOpen()) << "closed after the delayed activation";
    // The expected value is asked of the menu and not fixed, so the test holds in development and
    // release builds alike.
    EXPECT_EQ(Find("MenuButton")->gameObject()->activeSelf(), VostelDebugMenu::ShowsButtonByDefault())
        << "development builds show the corner button, release builds hide it";
    EXPECT_FALSE(Find("Background")->gameObject()->GetComponent<Image>()->enabled())
        << "closed, the background neither hides the game nor takes its touches";
    // Every page sits where it was built (the panel came back from off screen).
    auto* container = Find("Background/MenuContainer")->gameObject()->GetComponent<RectTransform>();
    // Closing moves the panel, so its position is checked to make sure that pages are not left
    // shifted by it.
    EXPECT_EQ(container->anchoredPosition(), Vector2(0, 20));
    auto* title = PageChild("Core", "TitleTextObject")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->text(), "Core");
    EXPECT_EQ(title->font(), "Arial.ttf");
    auto* version = Widget("Core", "Version:0.0.1.0");
    // Widget returns null if no label matches, so finding one at all proves that the text is
    // shown.
    ASSERT_NE(version, nullptr) << "the base page shows the version texts";
    EXPECT_NE(Widget("Core", "Editor Version: 0.0.1.0"), nullptr);
}

TEST_F(DebugMenuTest, CornerButtonOpensAndPagingWrapsBothWays) {
    OpenMenu();
    EXPECT_EQ(Shown(), "Core");
    auto activePages = [&] {
        int n = 0;
        // activeSelf counts as 0 or 1, so the sum is the number of active pages; paging must leave
        // exactly one.
        for (VostelDebugPage* p : menu->pages()) n += p->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(activePages(), 1);
    // From index 0, going back wraps to the last of the seven pages.
    Click(Find("Background/MenuContainer/PreviousPage"));
    EXPECT_EQ(Shown(), "Inspector") << "previous on the first page shows the last";
    Click(Find("Background/MenuContainer/NextPage"));
    EXPECT_EQ(Shown(), "Core") << "next on the last page shows the first";
    Click(Find("Background/MenuContainer/NextPage"));
    EXPECT_EQ(Shown(), "Debug Menu");
    EXPECT_EQ(activePages(), 1);
    EXPECT_TRUE(menu->pages()[1]->gameObject()->activeSelf());
    Click(Find("MenuButton"));
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(DebugMenuTest, FrameTimeReadoutIsSmoothed) {
    // The readout averages over time, so it needs many frames to settle. At 1/60 s a frame it
    // comes to 16.67 ms, shown as 16.7.
    Step(200);
    EXPECT_EQ(menu->fpsText()->text(), "16.7 ms (60 fps)");
}

TEST_F(DebugMenuTest, F1AndAThreeFingerTapOpenAndCloseThePanel) {
    // The key is pressed and released in separate frames; the panel must change once for the pair,
    // not once for each.
    Input::QueueKey(KeyCode::F1, true);
    Step();
    Input::QueueKey(KeyCode::F1, false);
    Step();
    EXPECT_TRUE(menu->isOpen());
    // Three fingers at x 100, 150 and 200 land in the same frame, which closes the panel that F1
    // opened.
    for (int f = 0; f < 3; ++f) Input::QueueTouch(f, TouchPhase::Began, {100.0f + 50 * f, 300});
    Step();
    // The same fingers still resting on the screen must not count as a new tap, or the panel would
    // open again in the next frame.
    for (int f = 0; f < 3; ++f) Input::QueueTouch(f, TouchPhase::Stationary, {100.0f + 50 * f, 300});
    Step();
    EXPECT_FALSE(menu->isOpen()) << "a held tap counts once";
    // Lifting the fingers must not toggle the panel either.
    for (int f = 0; f < 3; ++f) Input::QueueTouch(f, TouchPhase::Ended, {100.0f + 50 * f, 300});
    Step(2);
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(DebugMenuTest, HiddenCornerButtonStaysHiddenWhenToggled) {
    // Static, so it outlives this test and has to be put back at the end; the checks in between do
    // not return early, so that line is reached.
    DebugMenuDebugPage::s_buttonVisible = false;
    Input::QueueKey(KeyCode::F1, true);
    Step();
    Input::QueueKey(KeyCode::F1, false);
    Step();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_FALSE(Find("MenuButton")->gameObject()->activeSelf());
    DebugMenuDebugPage::s_buttonVisible = true;
}

TEST_F(DebugMenuTest, WidgetsAreCreatedInOrderAndAnswerThePointer) {
    // Added after the menu has been built, so the page needs frames of its own before its widgets
    // exist.
    auto* page = menu->AddPage<WidgetsPage>("Widgets");
    Step(2);
    OpenMenu();
    ShowPage("Widgets");
    Step(2);
    Transform* grid = PageChild("Widgets", "Scroll/Grid");
    // Stops here if the grid is missing, as everything below uses it.
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < grid->childCount(); ++i) names.push_back(grid->GetChild(i)->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"DebugButton", "DebugToggle", "DebugInputField", "DebugText",
                                               "DebugText", "DebugText"}))
        << "buttons, toggles, input fields, then texts";

    auto* button = grid->GetChild(0)->gameObject()->GetComponent<VostelDebugButton>();
    EXPECT_EQ(button->text()->text(), "Press Me");
    EXPECT_EQ(button->image()->color(), Color::blue());
    EXPECT_EQ(button->text()->color(), Color::white());
    // The label shrinks or grows to fit the button, between sizes 5 and 40.
    EXPECT_TRUE(button->text()->resizeTextForBestFit());
    EXPECT_EQ(button->text()->resizeTextMinSize(), 5);
    EXPECT_EQ(button->text()->resizeTextMaxSize(), 40);
    Click(grid->GetChild(0));
    EXPECT_EQ(heard.clicks, std::vector<std::string>{"Press Me"});

    auto* toggle = grid->GetChild(1)->gameObject()->GetComponent<VostelDebugToggle>();
    ASSERT_EQ(page->toggleInstances().size(), 1u);
    EXPECT_EQ(page->toggleInstances()[0], toggle);
    EXPECT_EQ(toggle->image()->color(), Color::red()) << "off colour";
    Click(grid->GetChild(1));
    ASSERT_EQ(heard.toggles.size(), 1u);
    // A click turns the toggle on and asks for the state to be saved.
    EXPECT_EQ(heard.toggles[0], std::make_tuple(std::string("Switch"), true, true));
    EXPECT_EQ(toggle->image()->color(), Color::green()) << "on colour";
    // The second argument is passed on as the save flag, so a state set from code can reach the
    // callback without being saved.
    toggle->SetToggle(false, false);
    EXPECT_EQ(heard.toggles.back(), std::make_tuple(std::string("Switch"), false, false));

    auto* field = grid->GetChild(2)->gameObject()->GetComponent<VostelDebugInputField>()->inputField();
    EXPECT_EQ(field->text(), "42");
    // The click gives the field focus; typed text then goes after the existing "42", so "7x"
    // leaves "427".
    Click(grid->GetChild(2));
    Input::QueueText("7x");
    Step();
    Input::QueueKey(KeyCode::Return, true);
    Step();
    Input::QueueKey(KeyCode::Return, false);
    Step();
    // One entry only: the callback runs when Return ends the edit, not for each character.
    EXPECT_EQ(heard.edits, std::vector<std::string>{"427"}) << "an integer field drops the letter";

    auto* text = grid->GetChild(3)->gameObject()->GetComponent<VostelDebugText>()->text();
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleLeft);
    // The size given for a text, 20, acts as the upper limit of its best fit.
    EXPECT_EQ(text->resizeTextMaxSize(), 20);
}

TEST_F(DebugMenuTest, GridAndScrollSettersDoNothingWithoutAGridOrScrollView) {
    // A page put on a plain object and not made by the menu has neither grid nor scroll view, so
    // each setter has to return without touching one.
    GameObject* bare = UI::CreateObject("Bare", menu->GetComponent<RectTransform>());
    auto* page = bare->AddComponent<VostelDebugPage>();
    page->Config("Bare");
    EXPECT_EQ(page->grid(), nullptr);
    page->SetGridXPosition(10);
    page->SetGridYPosition(10);
    page->SetAutomaticallyGridXSize();
    page->SetGridStartCornerType(GridLayoutGroup::Corner::LowerLeft);
    page->SetGridChildAlignmentType(TextAnchor::LowerLeft);
    page->SetElasticScrollViewType(ScrollRect::MovementType::Clamped);
    page->SetElasticScrollView(0.5f);
    EXPECT_TRUE(page->isInitialized());

    VostelDebugPage* core = menu->pages()[0];
    // Height first, then width: the cell ends as 500 by 90 only if setting the width leaves the 90
    // alone.
    core->SetGridYPosition(90);
    core->SetGridXPosition(500);
    EXPECT_EQ(core->grid()->cellSize(), Vector2(500, 90)) << "each setter keeps the other size";
}
