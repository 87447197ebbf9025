#pragma once
// Delivers one event to the handlers of an object, or to the nearest handling object up the
// hierarchy. Only enabled behaviours on active objects receive events.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls `f(handler)` on every enabled H of `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<H*> targets;
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()))
                if (Usable(c.get())) targets.push_back(h);
        for (H* h : targets) f(*h);
        return !targets.empty();
    }
    // The nearest object from `go` upwards that has an enabled H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Execute on the nearest handling object; returns it (or null).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
    template <class H>
    static bool CanHandle(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Usable(c.get())) return true;
        return false;
    }

private:
    static bool Usable(Component* c) {
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }
};

}  // namespace engine
