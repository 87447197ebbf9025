#pragma once
// One row of a tree page (HashtableDebugPageBase): a button that expands and collapses its child
// rows and value texts, over a background panel that reaches down to its last shown child.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
}

class HashtableDebugButtonBehaviour : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;

    // Expands or collapses the row (the button's press).
    void ShowObejcts();

    void SetAsLastObject(bool value) { m_isLastObject = value; }
    void SetIsActive(bool value) { m_isActive = value; }
    void SetLevel(int level) { m_level = level; }
    void SetTopObject(HashtableDebugButtonBehaviour* top) { m_topObject = top; }
    void SetParentButtonColor(engine::Color c) { m_parentButtonColor = c; }
    void SetChildButtonColor(engine::Color c) { m_childButtonColor = c; }
    bool HasTopObject() const { return m_topObject.get() == this; }
    void AddChild(engine::GameObject* child) { m_childObjects.push_back(child); }
    // Extra work a page wants on every press (after expanding or collapsing).
    void SetOnPressed(std::function<void()> f) { m_onPressed = std::move(f); }

    bool isActive() const { return m_isActive; }
    int level() const { return m_level; }
    const std::vector<engine::Ref<engine::GameObject>>& childObjects() const { return m_childObjects; }
    HashtableDebugButtonBehaviour* topObject() const { return m_topObject.get(); }
    engine::GameObject* panelObject() const { return m_panelObject.get(); }
    engine::Image* imageBackground() const { return m_imageBackground.get(); }
    // Grey of the background panel at a depth: 1 − 0.1 per level up to 4, 1 − 0.05 per level beyond.
    static float DepthShade(int level);
    void PlacePanel();

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_parentButtonColor", m_parentButtonColor);
        v.Field("m_childButtonColor", m_childButtonColor);
        v.Field("m_isLastObject", m_isLastObject);
        v.Field("m_isTopObject", m_isTopObject);
        v.Field("m_isActive", m_isActive);
        v.Field("m_level", m_level);
    }

private:
    HashtableDebugButtonBehaviour* ParentRow() const;
    void PassReferenceUp();
    engine::Routine PlaceAtEndOfFrame(bool parentToo);
    void SetUp();

    std::vector<engine::Ref<engine::GameObject>> m_childObjects;  // child rows and texts, then the panel
    engine::Ref<HashtableDebugButtonBehaviour> m_topObject;       // the parent row (a top row: itself)
    engine::Ref<engine::GameObject> m_lastObject;                 // the last child
    engine::Ref<engine::GameObject> m_referenceObject;            // the child the panel reaches down to
    engine::Ref<engine::Button> m_button;                         // the row's button
    engine::Ref<engine::Image> m_imageBackground;                 // the panel's image
    engine::Ref<engine::GameObject> m_panelObject;                // the panel
    engine::Ref<engine::Image> m_buttonTextBackgroundImage;       // behind the label
    engine::Color m_parentButtonColor{0.5f, 0.5f, 0.5f, 0.8f};    // label background of top rows
    engine::Color m_childButtonColor{0.1f, 0.7f, 0.0f, 0.5f};     // label background of nested rows
    bool m_isLastObject = false;                                  // the last child of its parent
    bool m_isTopObject = false;                                   // a top row with child rows
    bool m_isActive = false;                                      // expanded
    int m_level = 0;                                              // depth; 0 for top rows
    bool m_setUp = false;                                         // the first-frame set-up ran
    std::function<void()> m_onPressed;                            // the page's extra work
};
