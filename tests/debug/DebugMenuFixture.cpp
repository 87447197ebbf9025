/*
 * Looks up a page's widget by the text it shows: the first grid child whose first Text, active or
 * not, matches wins, otherwise null.
 */
#include "DebugMenuFixture.h"

#include "engine/ui/Text.h"

using namespace engine;

Transform* DebugMenuFixture::Widget(const std::string& page, const std::string& label) const {
    Transform* grid = PageChild(page, "Scroll/Grid");
    if (!grid) return nullptr;
    for (int i = 0; i < grid->childCount(); ++i) {
        Transform* child = grid->GetChild(i);
        if (auto* text = child->GetComponentInChildren<Text>(true); text && text->text() == label) return child;
    }
    return nullptr;
}
