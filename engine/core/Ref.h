#pragma once
// Weak reference to a scene object that reads as null once the object is destroyed,
// the way game code expects `if (target)` to behave.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

namespace detail {
// A Ref<GameObject> works where GameObject is only declared (most headers hold one): its two
// pointer conversions are defined with GameObject.
const Object* ObjectOf(const GameObject* object);
GameObject* GameObjectOf(Object* object);
template <class T>
constexpr bool kIsGameObject = std::is_same_v<std::remove_const_t<T>, GameObject>;
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_anchor(p ? AsObject(p)->anchor() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_anchor(o.anchorPtr()) {}

    T* get() const {
        if (!m_anchor || !m_anchor->object) return nullptr;
        if constexpr (detail::kIsGameObject<T>) {
            return detail::GameObjectOf(m_anchor->object);
        } else {
            return static_cast<T*>(
                static_cast<std::conditional_t<std::is_const_v<T>, const Object, Object>*>(m_anchor->object));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { m_anchor.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<ObjectAnchor>& anchorPtr() const { return m_anchor; }
    // Points at whatever the anchor belongs to. For the serialiser, which may only know the
    // target as an Object (T may be incomplete there); the caller vouches for the type.
    static Ref FromAnchor(std::shared_ptr<ObjectAnchor> anchor) {
        Ref r;
        r.m_anchor = std::move(anchor);
        return r;
    }

private:
    static const Object* AsObject(T* p) {
        if constexpr (detail::kIsGameObject<T>)
            return detail::ObjectOf(p);
        else
            return p;
    }
    std::shared_ptr<ObjectAnchor> m_anchor;
};

}  // namespace engine
