#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType t) {
    std::string name = t.name;
    m_byName[name] = std::make_unique<ComponentType>(std::move(t));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    for (auto& [n, t] : m_byName)
        if (*t->type == type) return t.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : m_byName) out.push_back(t.get());
    return out;
}

}  // namespace engine
