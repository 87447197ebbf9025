#pragma once
// Component registry by type name. Every component type registers itself once in its .cpp:
//
//   ENGINE_REGISTER_COMPONENT(GarbageTruckMovement)
//
// and lists its serialised fields and bindable actions in one visitor, in declaration order:
//
//   template <class V> void Reflect(V& v) {
//       Behaviour::Reflect(v);
//       v.Field("m_maxMovementSpeed", m_maxMovementSpeed);
//       v.Action("ButtonDown", &GameScreen::ButtonDown);
//   }
//
// The registered name is the type's full C++ name ("VTGameplay::StateMachineHost").
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentTraits.h"
#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <class T>
    void Register() {
        ComponentType t;
        t.name = detail::DemangledName(typeid(T));
        t.type = &typeid(T);
        t.create = [] {
            auto c = std::make_unique<T>();
            detail::InitComponent<T>(*c);
            return std::unique_ptr<Component>(std::move(c));
        };
        Add(std::move(t));
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(const std::type_info& type) const;
    std::vector<const ComponentType*> All() const;

private:
    void Add(ComponentType t);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> m_byName;
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() { ComponentRegistry::Get().Register<T>(); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_REGISTER_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_CONCAT(a, b) ENGINE_REGISTER_CONCAT2(a, b)
#define ENGINE_REGISTER_COMPONENT(T) \
    static ::engine::detail::ComponentRegistrar<T> ENGINE_REGISTER_CONCAT(g_componentRegistrar_, __LINE__);
