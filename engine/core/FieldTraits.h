#pragma once
// What the Reflect visitors (reading and writing JSON, cloning) need to know about a field type.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/ActionArg.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// Scene, prefab and record JSON keeps the order in which fields are listed.
using Json = nlohmann::ordered_json;

class GameObject;
class Component;

namespace detail {

template <class T>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
template <class T>
constexpr bool kIsRef = !std::is_void_v<typename RefTarget<T>::type>;

template <class T>
struct VectorElement {
    using type = void;
};
template <class E, class A>
struct VectorElement<std::vector<E, A>> {
    using type = E;
};
template <class T>
constexpr bool kIsVector = !std::is_void_v<typename VectorElement<T>::type>;

// std::optional<T>: absent (or null) until a value is read.
template <class T>
struct OptionalValue {
    using type = void;
};
template <class T>
struct OptionalValue<std::optional<T>> {
    using type = T;
};
template <class T>
constexpr bool kIsOptional = !std::is_void_v<typename OptionalValue<T>::type>;

template <class T>
struct ArrayInfo {
    static constexpr bool value = false;
};
template <class E, size_t N>
struct ArrayInfo<std::array<E, N>> {
    static constexpr bool value = true;
    using type = E;
};

// Types written and copied as a whole (no references inside).
template <class T>
constexpr bool kIsLeaf = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                         std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rect>;

// A struct or class that lists its own fields.
struct ReflectProbe {
    template <class F>
    void Field(const char*, F&) {}
    template <class M>
    void Action(const char*, M) {}
};
template <class T>
concept HasReflect = requires(T& t, ReflectProbe& v) {
    t.Reflect(v);
};

// A type whose definition is visible here: references to it can be type-checked.
template <class T>
concept IsComplete = requires {
    sizeof(T);
};

template <class T>
constexpr bool kUnsupportedField = false;

}  // namespace detail

}  // namespace engine
