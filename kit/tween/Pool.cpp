/*
 * Keeps idle copies in a queue: the constructor fills it, Take removes from the front and
 * activates, and ReturnElement adds to the back. Elements handed out are not tracked, so a caller
 * must return them for reuse.
 */
#include "kit/tween/Pool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace VTCore::Utils {

Pool::Pool(bool dynamicSize, Component* templateComponent, int initialSize, Transform* defaultParent)
    : m_template(templateComponent), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent) {
    if (!templateComponent) {
        Debug::LogError("Pool without a template");
        return;
    }
    for (int i = 0; i < initialSize; ++i) {
        Component* copy = CreateCopy();
        // A failed copy ends the filling, leaving a smaller pool.
        if (!copy) break;
        copy->gameObject()->SetActive(false);
        m_elements.emplace_back(copy);
    }
}

Component* Pool::CreateCopy() {
    Component* original = m_template.get();
    // Once the template is destroyed no copies can be made, so even a dynamic pool then hands out
    // nothing when empty.
    if (!original) return nullptr;
    Component* copy = engine::Instantiate(original, m_defaultParent.get(), false);
    if (!copy) return nullptr;
    copy->gameObject()->SetName(original->gameObject()->name());
    return copy;
}

Component* Pool::Take(Transform* newParent, bool worldPositionStays) {
    Component* element = nullptr;
    // Elements destroyed while idle are skipped.
    while (!element && !m_elements.empty()) {
        element = m_elements.front().get();
        m_elements.pop_front();
    }
    // Reached with no element only when the queue ran out; a fixed pool then returns null, which
    // callers must check.
    if (!element && m_dynamicSize) element = CreateCopy();
    if (!element) return nullptr;
    Transform* parent = newParent ? newParent : m_defaultParent.get();
    element->transform()->SetParent(parent, worldPositionStays);
    element->gameObject()->SetActive(true);
    return element;
}

// Accepts null, and scans the whole queue, so the cost grows with the idle count.
void Pool::ReturnElement(Component* component) {
    if (!component) return;
    // A second return of the same element would hand it out twice.
    if (std::any_of(m_elements.begin(), m_elements.end(),
                    [&](const Ref<Component>& e) { return e.get() == component; }))
        return;
    component->transform()->SetParent(m_defaultParent.get(), true);
    m_elements.emplace_back(component);
    component->gameObject()->SetActive(false);
}

// Elements still handed out can be returned afterwards and join the emptied queue.
void Pool::Clear() {
    for (auto& e : m_elements)
        if (Component* c = e.get()) Object::Destroy(c->gameObject());
    m_elements.clear();
}

}  // namespace VTCore::Utils
