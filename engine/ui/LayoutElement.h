#pragma once
// Overrides the sizes an object reports to layout groups (a fixed button width, a spacer that
// takes the spare room) or takes it out of its group's layout. Values below zero are unset.
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool v) { m_ignoreLayout = v; }
    void SetMinWidth(float v) { m_minWidth = v; }
    void SetMinHeight(float v) { m_minHeight = v; }
    void SetPreferredWidth(float v) { m_preferredWidth = v; }
    void SetPreferredHeight(float v) { m_preferredHeight = v; }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; }
    void SetLayoutPriority(int v) { m_layoutPriority = v; }

    float minWidth() override { return m_minWidth; }
    float preferredWidth() override { return m_preferredWidth; }
    float flexibleWidth() override { return m_flexibleWidth; }
    float minHeight() override { return m_minHeight; }
    float preferredHeight() override { return m_preferredHeight; }
    float flexibleHeight() override { return m_flexibleHeight; }
    int layoutPriority() override { return m_layoutPriority; }
    bool layoutActive() override { return isActiveAndEnabled(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_ignoreLayout", m_ignoreLayout);
        v.Field("m_minWidth", m_minWidth);
        v.Field("m_minHeight", m_minHeight);
        v.Field("m_preferredWidth", m_preferredWidth);
        v.Field("m_preferredHeight", m_preferredHeight);
        v.Field("m_flexibleWidth", m_flexibleWidth);
        v.Field("m_flexibleHeight", m_flexibleHeight);
        v.Field("m_layoutPriority", m_layoutPriority);
    }

private:
    bool m_ignoreLayout = false;      // layout groups skip this object
    float m_minWidth = -1.0f;         // units; -1 unset
    float m_minHeight = -1.0f;        // units; -1 unset
    float m_preferredWidth = -1.0f;   // units; -1 unset
    float m_preferredHeight = -1.0f;  // units; -1 unset
    float m_flexibleWidth = -1.0f;    // share of spare width; -1 unset
    float m_flexibleHeight = -1.0f;   // share of spare height; -1 unset
    int m_layoutPriority = 1;         // beats the graphics' own sizes (priority 0)
};

}  // namespace engine
