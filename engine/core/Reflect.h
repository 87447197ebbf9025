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
//
// The same visitor loads and saves the component (scenes, prefabs), copies it (Instantiate) and
// calls its actions by name (persistent events). Field types: see FieldReader.h; anything else
// stops the build with a static_assert naming the supported types. A Ref<T> field needs T's
// definition in the .cpp that registers the component, so that loaded references can be checked
// (a static_assert again when it is missing).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ActionArg.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTraits.h"
#include "engine/core/FieldCloner.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldWriter.h"

namespace engine {

namespace detail {
// Walks a Reflect visitor looking for one action by name and calls it with the argument.
template <class T>
struct ActionCaller {
    T* self;
    const std::string& name;
    const ActionArg& arg;
    bool found = false;

    template <class F>
    void Field(const char*, F&) {}
    template <class C>
    void Action(const char* n, void (C::*m)()) {
        if (found || name != n) return;
        found = true;
        (self->*m)();
    }
    template <class C, class A>
    void Action(const char* n, void (C::*m)(A)) {
        if (found || name != n) return;
        found = true;
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, std::string>)
            (self->*m)(arg.stringValue);
        else if constexpr (std::is_same_v<D, bool>)
            (self->*m)(arg.type == ActionArg::Type::Bool ? arg.boolValue : arg.intValue != 0);
        else if constexpr (std::is_floating_point_v<D>)
            (self->*m)(
                static_cast<D>(arg.type == ActionArg::Type::Float ? arg.floatValue : static_cast<float>(arg.intValue)));
        else if constexpr (std::is_integral_v<D>)
            (self->*m)(
                static_cast<D>(arg.type == ActionArg::Type::Int ? arg.intValue : static_cast<int>(arg.floatValue)));
        else if constexpr (std::is_enum_v<D>)
            (self->*m)(static_cast<D>(arg.intValue));
        else if constexpr (std::is_pointer_v<D>)
            (self->*m)(dynamic_cast<D>(arg.objectValue.get()));
        else
            static_assert(sizeof(D) == 0, "unsupported action argument");
    }
};
}  // namespace detail

struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    // Calls a bound action by name; false when the type lists no such action.
    bool (*invoke)(Component&, const std::string&, const ActionArg&) = nullptr;
    // Reads the fields present in a JSON object (references are recorded in the reader and
    // resolved by its owner); unknown keys are reported.
    void (*readFields)(Component&, JsonReader&, const Json& fields) = nullptr;
    // Writes every listed field into `fields` (made an object).
    void (*writeFields)(Component&, JsonWriter&, Json& fields) = nullptr;
    // Copies the listed fields of `source` (same type) onto `copy`, remapping references.
    void (*cloneFields)(Component& source, Component& copy, const CloneContext&) = nullptr;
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
        t.invoke = [](Component& c, const std::string& name, const ActionArg& arg) {
            detail::ActionCaller<T> caller{static_cast<T*>(&c), name, arg};
            static_cast<T&>(c).Reflect(caller);
            return caller.found;
        };
        t.readFields = [](Component& c, JsonReader& reader, const Json& fields) {
            if (!reader.BeginObject(fields)) return;
            FieldReader visitor(reader, fields);
            static_cast<T&>(c).Reflect(visitor);
            reader.EndObject(fields, detail::DemangledName(typeid(T)));
        };
        t.writeFields = [](Component& c, JsonWriter& writer, Json& fields) {
            writer.MakeObject(fields);
            FieldWriter visitor(writer, fields);
            static_cast<T&>(c).Reflect(visitor);
        };
        t.cloneFields = [](Component& source, Component& copy, const CloneContext& ctx) {
            detail::CloneReflected(ctx, static_cast<T&>(source), static_cast<T&>(copy));
        };
        Add(std::move(t));
    }

    // By registered name; engine types also answer to their short name ("BoxCollider").
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(const std::type_info& type) const;
    std::vector<const ComponentType*> All() const;

private:
    void Add(ComponentType t);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> m_byName;
    std::unordered_map<std::type_index, const ComponentType*> m_byType;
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
