#pragma once
// Copies of live objects and of prefab templates (Resources::Load). The copy gets every
// registered component with its listed fields; references to objects inside the copied tree point
// at their copies, references to anything else are kept. Every object of the copy exists, with
// its fields, before the first Awake of the copy runs. The copy is named "<name>(Clone)".
#include <type_traits>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Without a parent the copy is a root of the active scene at the original's world pose. With a
// parent it keeps the original's local pose under it, or its world pose when worldPositionStays.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// The copy at a world position and rotation (under `parent` when given).
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace detail {
// Copies the component's whole object and returns the copy's counterpart of `original`.
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation);
// T is a component. GameObject is ruled out first, so that a call with a GameObject that is only
// declared (the overloads above take it) never asks whether it derives from Component.
template <class T>
constexpr bool kIsComponentType =
    std::conjunction_v<std::negation<std::is_same<T, GameObject>>, std::is_base_of<Component, T>>;
}  // namespace detail

// Copies the component's object; returns the copy's matching component.
template <class T, std::enable_if_t<detail::kIsComponentType<T>, int> = 0>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return dynamic_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays, nullptr, nullptr));
}

template <class T, std::enable_if_t<detail::kIsComponentType<T>, int> = 0>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::InstantiateComponent(original, parent, false, &position, &rotation));
}

}  // namespace engine
