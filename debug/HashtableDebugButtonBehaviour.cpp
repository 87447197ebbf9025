/*
 * Expands and collapses one row of a tree by switching its child objects on and off, with a
 * background panel stretched behind them. The outline, label background and panel are built once,
 * by Start or the first press. A press flips the row, closes the rows below it when collapsing,
 * and picks the object the panel must reach down to. A last child also hands that object to its
 * parent, so the parent's panel covers the grandchildren.
 */
#include "debug/HashtableDebugButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

float HashtableDebugButtonBehaviour::DepthShade(int level) {
    float g = 1.0f;
    // The step depends on the final level, not on i: level 4 gives about 0.6 and level 5 about
    // 0.75.
    for (int i = 0; i < level; ++i) g -= level <= 4 ? 0.1f : 0.05f;
    return g;
}

HashtableDebugButtonBehaviour* HashtableDebugButtonBehaviour::ParentRow() const { return m_topObject.get(); }

void HashtableDebugButtonBehaviour::Start() { SetUp(); }

void HashtableDebugButtonBehaviour::SetUp() {
    // Start and a press both get here; the flag keeps a second call from adding another listener,
    // outline and panel.
    if (m_setUp) return;
    m_setUp = true;
    m_button = GetComponent<Button>();
    if (Button* b = m_button.get())
        b->onClick().AddListener(Delegate<>(this, &HashtableDebugButtonBehaviour::ShowObejcts));
    if (auto* image = GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
    if (auto* label = GetComponentInChildren<Text>(true)) {
        auto* outline = label->gameObject()->AddComponent<Outline>();
        outline->SetEffectDistance({0.3f, -0.3f});
    }
    auto* rowRect = GetComponent<RectTransform>();

    GameObject* textBack = UI::CreateObject("imageText", rowRect);
    textBack->transform()->SetAsFirstSibling();
    auto* backImage = textBack->AddComponent<Image>();
    backImage->SetRaycastTarget(false);
    backImage->SetColor(m_level != 0 ? m_childButtonColor : m_parentButtonColor);
    auto* tr = textBack->GetComponent<RectTransform>();
    tr->SetAnchors({0, 0}, {1, 1});
    tr->SetOffsetMin({m_level * 30.0f, 0});
    tr->SetOffsetMax({0, 0});
    m_buttonTextBackgroundImage = backImage;

    GameObject* panel = UI::CreateObject("imageBackground", rowRect);
    panel->transform()->SetAsFirstSibling();
    auto* panelImage = panel->AddComponent<Image>();
    if (m_level == 0) {
        panelImage->SetColor({1, 1, 1, 0.8f});
    } else {
        const float g = DepthShade(m_level);
        panelImage->SetColor({g, g, g, 1});
    }
    auto* pr = panel->GetComponent<RectTransform>();
    pr->SetAnchors({0, 0}, {1, 1});
    pr->SetOffsetMax({0, -90});
    pr->SetOffsetMin({(m_level + 1) * 30.0f, -100.0f * static_cast<float>(m_childObjects.size())});
    panel->SetActive(false);
    m_imageBackground = panelImage;
    m_panelObject = panel;
    // Added last, so the panel is switched along with the children and the last real child sits at
    // size() - 2.
    m_childObjects.push_back(panel);
}

void HashtableDebugButtonBehaviour::OnEnable() {
    if (m_setUp) StartRoutine(PlaceAtEndOfFrame(true));
}

Routine HashtableDebugButtonBehaviour::PlaceAtEndOfFrame(bool parentToo) {
    co_await WaitForEndOfFrame();
    PlacePanel();
    if (!parentToo) co_return;
    if (HashtableDebugButtonBehaviour* parent = ParentRow(); parent && parent != this) parent->PlacePanel();
}

// When A's last child B expands down to C, this points A at C as well; if C is a row, it becomes
// its own reference. It climbs one level only.
void HashtableDebugButtonBehaviour::PassReferenceUp() {
    GameObject* r = m_referenceObject.get();
    HashtableDebugButtonBehaviour* parent = ParentRow();
    if (!r || !parent) return;
    if (auto* row = r->GetComponent<HashtableDebugButtonBehaviour>()) row->m_referenceObject = r;
    parent->m_referenceObject = r;
}

void HashtableDebugButtonBehaviour::PlacePanel() {
    GameObject* ref = m_referenceObject.get();
    GameObject* panel = m_panelObject.get();
    if (!ref || !m_lastObject || !panel) return;
    const float rowY = GetComponent<RectTransform>()->anchoredPosition().y;
    const float refY = ref->GetComponent<RectTransform>()->anchoredPosition().y;
    // With the row at y -90 and the reference at -360 the bottom offset is -270, so the panel ends
    // three 90-unit cells further down.
    panel->GetComponent<RectTransform>()->SetOffsetMin({(m_level + 1) * 30.0f, -(rowY - refY)});
}

void HashtableDebugButtonBehaviour::ShowObejcts() {
    SetUp();
    m_isActive = !m_isActive;
    HashtableDebugButtonBehaviour* parent = ParentRow();
    // A copy: collapsing a child row walks its own list, never this one, but stay safe.
    const std::vector<Ref<GameObject>> children = m_childObjects;
    for (const Ref<GameObject>& child : children) {
        GameObject* go = child.get();
        if (!go) continue;
        go->SetActive(m_isActive);
        if (!m_isActive)
            if (auto* row = go->GetComponent<HashtableDebugButtonBehaviour>(); row && row != this) {
                // Forced to true so that the flip inside the call lands on false, whether the
                // child was open or not; this closes the whole branch.
                row->m_isActive = true;
                row->ShowObejcts();
            }
    }
    if (m_childObjects.size() >= 2) {
        GameObject* last = m_childObjects[m_childObjects.size() - 2].get();
        m_lastObject = last;
        m_referenceObject = last;
        if (auto* lastRow = last ? last->GetComponent<HashtableDebugButtonBehaviour>() : nullptr) {
            if (HasTopObject()) {
                lastRow->m_isLastObject = true;
                m_isTopObject = true;
            }
            if (m_isLastObject) PassReferenceUp();
            PlacePanel();
        } else if (m_isLastObject) {
            PassReferenceUp();
        }
    }
    if (!m_isTopObject && parent && parent != this) {
        // Collapsing a last child returns the parent's panel to the parent's own last child at
        // once. Expanding waits, because the newly shown rows' positions are read at the end of
        // the frame.
        if (!m_isActive) {
            if (m_isLastObject) parent->m_referenceObject = parent->m_lastObject;
            parent->PlacePanel();
        } else {
            StartRoutine(PlaceAtEndOfFrame(true));
        }
    }
    // Child rows closed above have run their own callbacks by now, so the pressed row's comes
    // last.
    if (m_onPressed) m_onPressed();
}

ENGINE_REGISTER_COMPONENT(HashtableDebugButtonBehaviour)
