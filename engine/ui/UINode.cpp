/*
 * Sorts an object's components into typed lists with one pass of casts, and skips that pass while
 * the component list matches the stored fingerprint. The lists hold plain pointers that the node
 * does not own, so Refresh has to run before they are read after a component was added or removed.
 */
#include "engine/ui/UINode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"

namespace engine {

void UINode::Refresh(const GameObject* object) {
    const auto& list = object->components();
    // Size, order, address and type name must all match; the first difference ends the loop and
    // forces a rebuild.
    bool same = m_valid && m_fingerprint.size() == list.size();
    for (size_t i = 0; same && i < list.size(); ++i)
        same = m_fingerprint[i].first == list[i].get() && m_fingerprint[i].second == list[i]->typeName();
    if (same) return;

    *this = UINode{};
    for (auto& c : list) {
        Component* comp = c.get();
        m_fingerprint.emplace_back(comp, comp->typeName());
        // The casts are independent, so one component can land in several lists, and each list
        // keeps component order.
        if (auto* g = dynamic_cast<Graphic*>(comp)) graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) groups.push_back(g);
        if (auto* m = dynamic_cast<Mask*>(comp)) masks.push_back(m);
        if (auto* m = dynamic_cast<RectMask2D*>(comp)) rectMasks.push_back(m);
        if (auto* m = dynamic_cast<IMeshModifier*>(comp)) modifiers.push_back(m);
        if (auto* e = dynamic_cast<ILayoutElement*>(comp)) layoutElements.push_back(e);
        if (auto* e = dynamic_cast<LayoutElement*>(comp)) layoutElementComponents.push_back(e);
        if (auto* g = dynamic_cast<LayoutGroup*>(comp)) layoutGroups.push_back(g);
        if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) fitters.push_back(f);
        if (auto* s = dynamic_cast<SafeArea*>(comp)) safeAreas.push_back(s);
        // The first canvas found wins; later ones are ignored.
        if (!canvas) canvas = dynamic_cast<Canvas*>(comp);
        if (!raycaster) raycaster = dynamic_cast<GraphicRaycaster*>(comp);
    }
    m_valid = true;
}

}  // namespace engine
