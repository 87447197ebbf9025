#pragma once
// What the engine records about a component type when it creates one: its registered name and,
// for behaviours, which per-frame callbacks it overrides.
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Behaviour.h"

namespace engine {

namespace detail {
const char* DemangledName(const std::type_info& info);

template <class T>
void InitComponent(T& c) {
    c.SetTypeName(DemangledName(typeid(T)));
    if constexpr (std::is_base_of_v<Behaviour, T>) c.SetCallbackMask(CallbackMaskOf<T>());
}
}  // namespace detail

}  // namespace engine
