#pragma once
// Component lookup helpers for scene objects.
#include "engine/core/GameObject.h"

namespace VTCore::Utils {

class SceneObjectExtensions {
public:
    // The object's own T, else the nearest one on its ancestors; nullptr when there is none.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* own = go->GetComponent<T>()) return own;
        return go->GetComponentInParent<T>();
    }
};

}  // namespace VTCore::Utils
