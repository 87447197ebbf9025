#pragma once
// A reusable set of copies of one template: idle copies wait inactive under a default parent and
// are handed out oldest first. A fixed pool hands out nothing when empty; a dynamic one makes more.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace VTCore::Utils {

class Pool {
public:
    // Makes initialSize copies of the template's object under defaultParent, inactive.
    Pool(bool dynamicSize, engine::Component* templateComponent, int initialSize, engine::Transform* defaultParent);

    template <class T>
    T* GetElement() {
        return GetElement<T>(nullptr, true);
    }
    // The oldest idle element, moved under newParent (none: the default parent) and activated.
    template <class T>
    T* GetElement(engine::Transform* newParent, bool worldPositionStays = true) {
        return dynamic_cast<T*>(Take(newParent, worldPositionStays));
    }
    // Back under the default parent (keeping its world placement), queued and deactivated.
    void ReturnElement(engine::Component* component);
    // Destroys every idle element; elements handed out are not touched.
    void Clear();

    int idleCount() const { return static_cast<int>(m_elements.size()); }
    bool dynamicSize() const { return m_dynamicSize; }

private:
    engine::Component* Take(engine::Transform* newParent, bool worldPositionStays);
    engine::Component* CreateCopy();

    std::deque<engine::Ref<engine::Component>> m_elements;  // idle elements, oldest first
    engine::Ref<engine::Component> m_template;              // the template component
    bool m_dynamicSize = false;                             // make more when empty
    engine::Ref<engine::Transform> m_defaultParent;         // parent of idle elements
};

}  // namespace VTCore::Utils
