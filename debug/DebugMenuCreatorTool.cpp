/*
 * Builds the debug menu's object tree in code: the root canvas with its navigation, empty pages
 * with a title and a scrolling grid, and the single widgets that take a config. Each builder
 * creates an object under a parent, places it, adds the engine components, and finally hands these
 * to the menu's Initialize or the widget's Config. That order matters, since both receive pointers
 * to parts that must already exist. CreateDebugMenu comes first in use, as it makes the container
 * meant for pages.
 */
#include "debug/DebugMenuCreatorTool.h"

#include "debug/DebugPageCreator.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugInputField.h"
#include "debug/VostelDebugMenu.h"
#include "debug/VostelDebugObjectText.h"
#include "debug/VostelDebugText.h"
#include "debug/VostelDebugToggle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

const Color kDarkText = Color::FromBytes(50, 50, 50, 255);

// Returns the transform rather than the object, because placing comes next and children need it as
// their parent; the object is reached again through gameObject().
RectTransform* Rect(const std::string& name, RectTransform* parent) {
    return UI::CreateObject(name, parent)->GetComponent<RectTransform>();
}

}  // namespace

// With equal anchors sizeDelta is the size itself; with anchors apart it is added to the span
// between them. So {0, -240} on anchors 0 to 1 means the parent's full width and 240 less than its
// height.
void DebugMenuCreatorTool::SetRect(RectTransform* rt, Vector2 sizeDelta, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 anchoredPosition, Vector2 pivot) {
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
}

void DebugMenuCreatorTool::Stretch(RectTransform* rt) { SetRect(rt, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}); }

Text* DebugMenuCreatorTool::AddText(GameObject* go, const std::string& text, Color colour, int maxSize) {
    auto* t = go->AddComponent<Text>();
    // The font size is chosen between 5 and maxSize so that the text fits its rectangle, which
    // lets one helper serve both small rows and large labels.
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(5);
    t->SetResizeTextMaxSize(maxSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(colour);
    // Labels lie over buttons and fields; as raycast targets they would take the pointer hits
    // themselves.
    t->SetRaycastTarget(false);
    t->SetFont("Arial.ttf");
    t->SetFontSize(100);
    t->SetText(text);
    return t;
}

Text* DebugMenuCreatorTool::CreateFillText(RectTransform* parent, const std::string& name, const std::string& text,
                                           Color colour, int maxSize) {
    RectTransform* rt = Rect(name, parent);
    Stretch(rt);
    return AddText(rt->gameObject(), text, colour, maxSize);
}

VostelDebugMenu* DebugMenuCreatorTool::CreateDebugMenu() {
    GameObject* root = UI::CreateObject("DebugMenu");
    auto* canvas = root->AddComponent<Canvas>();
    // A high order draws the menu over canvases with a lower one.
    canvas->SetSortingOrder(20000);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1242, 2208});
    // Expand never makes the canvas smaller than the reference in either direction, so the fixed
    // offsets below have at least 1242 by 2208 units to work in.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<GraphicRaycaster>();
    // Added before the buttons, whose listeners bind to this pointer, though it only gets its
    // parts in Initialize below.
    auto* menu = root->AddComponent<VostelDebugMenu>();
    // Keeps the menu alive across scene changes.
    SceneManager::DontDestroyOnLoad(root);
    RectTransform* rootRect = root->GetComponent<RectTransform>();

    RectTransform* background = Rect("Background", rootRect);
    Stretch(background);
    background->gameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(158, 221, 186, 255));

    RectTransform* container = Rect("MenuContainer", background);
    // Leaves 100 units free at the top and 140 at the bottom: 240 less height is 120 on each side,
    // and the centre then moves up by 20.
    SetRect(container, {0, -240}, {0, 0}, {1, 1}, {0, 20}, {0.5f, 0.5f});
    RectTransform* pages = Rect("PagesContainer", container);
    // Starts 120 below the container's top and ends level with its bottom, which frees a strip for
    // the 100-high page buttons and the FPS text, centred 61 below the top.
    SetRect(pages, {0, -120}, {0, 0}, {1, 1}, {0, -60}, {0.5f, 0.5f});

    // One point serves as both anchors, so `pos` is the distance of the button's centre from that
    // corner of the container.
    auto pageButton = [&](const char* name, const char* label, Vector2 anchor, Vector2 pos,
                          void (VostelDebugMenu::*action)()) {
        RectTransform* rt = Rect(name, container);
        SetRect(rt, {200, 100}, anchor, anchor, pos, {0.5f, 0.5f});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Button>()->onClick().AddListener(Delegate<>(menu, action));
        CreateFillText(rt, "Text", label, kDarkText, 100);
    };
    pageButton("PreviousPage", "Previous Page", {0, 1}, {229, -61}, &VostelDebugMenu::OnPrevPagePressed);
    pageButton("NextPage", "Next Page", {1, 1}, {-121, -61}, &VostelDebugMenu::OnNextPagePressed);

    // Named by the page class's constant, so a lookup by that name finds it.
    RectTransform* fps = Rect(VostelDebugPage::FPSObject, container);
    SetRect(fps, {475, 100}, {0.5f, 1}, {0.5f, 1}, {0, -61}, {0.5f, 0.5f});
    Text* fpsText = AddText(fps->gameObject(), "FPS: 60", Color::white(), 100);

    // A child of the root, not of the background or container, so hiding either leaves it on
    // screen. It spans 11 to 111 from the left, clear of Previous Page, which begins at 129.
    RectTransform* cornerButton = Rect("MenuButton", rootRect);
    SetRect(cornerButton, {100, 100}, {0, 1}, {0, 1}, {61, -163}, {0.5f, 0.5f});
    auto* buttonImage = cornerButton->gameObject()->AddComponent<Image>();
    auto* button = cornerButton->gameObject()->AddComponent<Button>();
    // The button applies no tint of its own; its image and label are passed to the menu instead.
    button->SetTransition(Selectable::Transition::None);
    button->onClick().AddListener(Delegate<>(menu, &VostelDebugMenu::OnTogglePressed));
    Text* buttonText = CreateFillText(cornerButton, "DebugText", "-", kDarkText, 100);

    menu->Initialize(container->gameObject(), pages->gameObject(), buttonImage, buttonText, fpsText);
    // Added last: it builds the standard pages on its first activation, once the menu is ready.
    root->AddComponent<DebugPageCreator>();
    return menu;
}

// Returns a bare page: no page component is added here, so that is left to the caller.
GameObject* DebugMenuCreatorTool::CreateDebugPage(RectTransform* parent) {
    RectTransform* page = Rect("VostelDebugPage", parent);
    Stretch(page);

    RectTransform* title = Rect(VostelDebugPage::TITLE_NAME, page);
    // The title's lower edge lies 97 + 88.5 = 185.5 below the page's top, exactly where the scroll
    // area starts. Change the two together.
    SetRect(title, {635, 177}, {0.5f, 1}, {0.5f, 1}, {0, -97}, {0.5f, 0.5f});
    AddText(title->gameObject(), "Title", Color::black(), 49);

    RectTransform* scroll = Rect("Scroll", page);
    SetRect(scroll, {-32.9f, -228.8f}, {0, 0}, {1, 1}, {-13.6f, -185.5f}, {1, 1});
    // Fully transparent, yet still a graphic the pointer can hit, so a drag that starts between
    // rows scrolls too.
    scroll->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* scrollRect = scroll->gameObject()->AddComponent<ScrollRect>();
    scrollRect->SetHorizontal(false);
    scrollRect->SetVertical(true);
    scrollRect->SetMovementType(ScrollRect::MovementType::Elastic);
    scrollRect->SetScrollSensitivity(20);
    // Clips rows that have scrolled outside the area.
    scroll->gameObject()->AddComponent<RectMask2D>();

    RectTransform* grid = Rect("Grid", scroll);
    // The top pivot makes the grid grow downwards as rows are added. The height here is only a
    // starting value, since the fitter below replaces it.
    SetRect(grid, {0, -1619.2f}, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    // One column of 50-high cells with gaps of 10, so ten rows need 10 * 50 + 9 * 10 = 590 units
    // of height.
    layout->SetCellSize({380, 50});
    layout->SetSpacing({0, 10});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(1);
    grid->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scrollRect->SetContent(grid);
    return page->gameObject();
}

// The text sits on the widget's own object, with no child label. Under a page's grid the layout
// replaces the stretched rectangle with the cell size.
VostelDebugText* DebugMenuCreatorTool::CreateDebugText(RectTransform* parent, const DebugTextConfig& config) {
    RectTransform* rt = Rect("DebugText", parent);
    Stretch(rt);
    Text* text = AddText(rt->gameObject(), "New Text", Color::black(), 40);
    auto* widget = rt->gameObject()->AddComponent<VostelDebugText>();
    widget->Config(text, config);
    return widget;
}

VostelDebugObjectText* DebugMenuCreatorTool::CreateDebugObjectText(RectTransform* parent,
                                                                   const DebugTextObjectConfig& config) {
    RectTransform* rt = Rect("VostelDebugObjectText", parent);
    // Has a fixed size instead of filling its parent, anchored to the parent's top left corner.
    SetRect(rt, {837.3f, 264.8f}, {0, 1}, {0, 1}, {0, 0}, {0.5f, 0.5f});
    Text* text = CreateFillText(rt, "Text", "Description", Color::black(), 40);
    auto* widget = rt->gameObject()->AddComponent<VostelDebugObjectText>();
    widget->Config(text, config);
    return widget;
}

VostelDebugButton* DebugMenuCreatorTool::CreateDebugButton(RectTransform* parent, const DebugButtonConfig& config) {
    RectTransform* rt = Rect("DebugButton", parent);
    Stretch(rt);
    Text* text = CreateFillText(rt, "ButtonText", "Description", Color::black(), 40);
    // The label ignores the pointer, so this image is what receives the clicks.
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    auto* widget = rt->gameObject()->AddComponent<VostelDebugButton>();
    widget->Config(text, button, image, config);
    return widget;
}

// Made of the same parts as a debug button, with no engine toggle component, so any on or off
// state is the widget's own concern.
VostelDebugToggle* DebugMenuCreatorTool::CreateDebugToggle(RectTransform* parent, const DebugToggleConfig& config) {
    RectTransform* rt = Rect("DebugToggle", parent);
    Stretch(rt);
    Text* text = CreateFillText(rt, "ToggleText", "Description", Color::black(), 40);
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    auto* widget = rt->gameObject()->AddComponent<VostelDebugToggle>();
    widget->Config(text, button, image, config);
    return widget;
}

VostelDebugInputField* DebugMenuCreatorTool::CreateDebugInputField(RectTransform* parent,
                                                                   const DebugInputFieldConfig& config) {
    RectTransform* rt = Rect("DebugInputField", parent);
    Stretch(rt);
    Text* text = CreateFillText(rt, "InputFieldText", "", kDarkText, 40);
    // Typed markup such as <b> must appear as typed instead of changing the style.
    text->SetSupportRichText(false);
    Text* placeholder = CreateFillText(rt, "PlaceholderText", "", Color::FromBytes(50, 50, 50, 128), 40);
    placeholder->SetFontStyle(FontStyle::Italic);
    // Both texts ignore the pointer, so the field needs this graphic to be tapped.
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    // The field must know both texts: one shows the input, the other stands in while it is empty.
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetSelectionColor(Color::FromBytes(168, 206, 255, 192));
    auto* widget = rt->gameObject()->AddComponent<VostelDebugInputField>();
    widget->Config(field, config);
    return widget;
}

}  // namespace VTDebug::DebugMenu
