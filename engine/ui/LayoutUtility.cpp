/*
 * Reduces the answers of all active layout elements on one object to a single number. Each size
 * getter picks a width or height accessor by axis and passes it to Property, with 0 as the result
 * when the rect is null or no element has an opinion.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {
// The highest priority wins and a tie goes to the larger value: 20 and 50 at priority 0 give 50,
// but adding 30 at priority 1 gives 30.
template <class F>
float Property(RectTransform* rect, F&& get, float fallback) {
    if (!rect) return fallback;
    float best = fallback;
    int priority = INT_MIN;
    for (ILayoutElement* e : rect->node().layoutElements) {
        if (!e->layoutActive()) continue;
        float v = get(*e);
        // Negative values are "no opinion".
        if (v < 0.0f) continue;
        // Read only after the negative check, so a high-priority element without an opinion does
        // not hide a lower one's value.
        int p = e->layoutPriority();
        if (p > priority) {
            best = v;
            priority = p;
        } else if (p == priority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* r, int axis) {
    return axis == 0 ? Property(
                           r, [](ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(
                           r, [](ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(RectTransform* r, int axis) {
    float pref = axis == 0 ? Property(
                                 r, [](ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : Property(
                                 r, [](ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // Preferred never drops below the minimum: preferred 40 with minimum 60 returns 60.
    float min = GetMinSize(r, axis);
    return pref > min ? pref : min;
}

float LayoutUtility::GetFlexibleSize(RectTransform* r, int axis) {
    return axis == 0 ? Property(
                           r, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(
                           r, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// Needs a non-null rect, unlike the size getters. A disabled LayoutElement has no say.
bool LayoutUtility::IgnoresLayout(RectTransform* rect) {
    for (LayoutElement* e : rect->node().layoutElementComponents)
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

}  // namespace engine
