/*
 * Keeps the table of component types, searchable by name or by runtime type, and uses it to run
 * named actions on scene objects. The helpers at the end resolve a plain Object to the game object
 * or component that a typed reference needs.
 */
#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType t) {
    // Copied before the move below empties t.
    std::string name = t.name;
    auto owned = std::make_unique<ComponentType>(std::move(t));
    // The name map owns the entry and this one only points to it; moving the unique_ptr leaves the
    // entry's address unchanged.
    m_byType[std::type_index(*owned->type)] = owned.get();
    m_byName[name] = std::move(owned);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    // Unqualified names get a second try, so "Foo" also finds "engine::Foo", while a name
    // containing "::" must match exactly.
    if (it == m_byName.end() && name.find("::") == std::string::npos) it = m_byName.find("engine::" + name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = m_byType.find(std::type_index(type));
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : m_byName) out.push_back(t.get());
    return out;
}

bool InvokeAction(Object* target, const std::string& method, const ActionArg& argument) {
    if (!target) return false;
    std::vector<Component*> candidates;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (auto& c : go->components()) candidates.push_back(c.get());
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        candidates.push_back(c);
    }
    auto& reg = ComponentRegistry::Get();
    for (Component* c : candidates) {
        // typeid on the dereferenced pointer yields the most derived type, not Component.
        const ComponentType* t = reg.Find(typeid(*c));
        // The first component that accepts the action ends the search, so at most one handles it.
        if (t && t->invoke && t->invoke(*c, method, argument)) return true;
    }
    Debug::LogError("No action '" + method + "' on '" + target->name() + "'");
    return false;
}

namespace detail {

RefAssign AssignGameObjectRef(Ref<GameObject>& ref, Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        ref = Ref<GameObject>(go);
        return RefAssign::Ok;
    }
    // A component reference to a game object field means that component's object.
    if (auto* c = dynamic_cast<Component*>(target)) {
        ref = Ref<GameObject>(c->gameObject());
        return RefAssign::Ok;
    }
    // A null target also ends here, with ref left unchanged.
    return RefAssign::WrongType;
}

void* ComponentOfObject(Object* target, ComponentMatch match) {
    auto* go = dynamic_cast<GameObject*>(target);
    // Only a game object is searched; a component passed as target gives null.
    return go ? FindComponent(go, match) : nullptr;
}

}  // namespace detail

}  // namespace engine
