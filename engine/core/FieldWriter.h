/*
 * Turns a value into JSON by picking a JsonWriter call from its type at compile time. A type with
 * its own Reflect gets a nested FieldWriter, so WriteValue and the visitor call each other down to
 * the leaf values. Optionals and containers recurse through WriteValue too.
 */
#pragma once
// The Reflect visitor that writes every listed field into a JSON object, in listing order.
#include <type_traits>

#include "engine/core/JsonWriter.h"

namespace engine {

namespace detail {
// Declared ahead because Field calls it, while its definition needs the complete FieldWriter.
template <class F>
void WriteValue(JsonWriter& w, Json& j, F& v);
}  // namespace detail

class FieldWriter {
public:
    FieldWriter(JsonWriter& writer, Json& object) : m_writer(writer), m_object(object) {}

    template <class F>
    void Field(const char* name, F& value) {
        detail::WriteValue(m_writer, m_writer.Member(m_object, name), value);
    }
    template <class M>
    void Action(const char*, M) {}

private:
    JsonWriter& m_writer;
    Json& m_object;
};

namespace detail {

// Takes a non-const reference because Reflect is not const; the value is only read here.
template <class F>
void WriteValue(JsonWriter& w, Json& j, F& v) {
    // Must come before the integer branches, since bool also counts as an unsigned integral type
    // and would be written as a number.
    if constexpr (std::is_same_v<F, bool>) {
        w.WriteBool(j, v);
    } else if constexpr (std::is_enum_v<F>) {
        using U = std::underlying_type_t<F>;
        if constexpr (std::is_signed_v<U>)
            w.WriteInt(j, static_cast<int64_t>(v));
        else
            w.WriteUInt(j, static_cast<uint64_t>(v));
    } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
        w.WriteInt(j, v);
    } else if constexpr (std::is_integral_v<F>) {
        w.WriteUInt(j, v);
    } else if constexpr (std::is_same_v<F, float>) {
        // Tested before the general floating-point branch, which would otherwise widen the float
        // to double.
        w.WriteFloat(j, v);
    } else if constexpr (std::is_floating_point_v<F>) {
        w.WriteDouble(j, static_cast<double>(v));
    } else if constexpr (std::is_same_v<F, std::string>) {
        w.WriteString(j, v);
    } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> || std::is_same_v<F, Vector4>) {
        // Passes the components as consecutive floats starting at x; a Vector3 gives a count of 3.
        w.WriteVector(j, &v.x, sizeof(F) / sizeof(float));
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        w.WriteQuaternion(j, v);
    } else if constexpr (std::is_same_v<F, Color>) {
        w.WriteColor(j, v);
    } else if constexpr (std::is_same_v<F, Rect>) {
        w.WriteRect(j, v);
    } else if constexpr (std::is_same_v<F, ActionArg>) {
        w.WriteActionArg(j, v);
    } else if constexpr (kIsRef<F>) {
        // A reference without an anchor is written as a null object.
        const auto& anchor = v.anchorPtr();
        w.WriteRef(j, anchor ? anchor->object : nullptr);
    } else if constexpr (kIsOptional<F>) {
        if (v)
            WriteValue(w, j, *v);
        else
            w.WriteNull(j);  // read back as empty
    } else if constexpr (kIsVector<F> || ArrayInfo<F>::value) {
        // Done before the loop so that an empty container still becomes an array.
        w.MakeArray(j);
        for (size_t i = 0; i < v.size(); ++i) {
            // Indexing std::vector<bool> yields a temporary proxy, which cannot bind to
            // WriteValue's F&.
            if constexpr (std::is_same_v<F, std::vector<bool>>)
                w.WriteBool(w.Append(j), v[i]);
            else
                WriteValue(w, w.Append(j), v[i]);
        }
    } else if constexpr (HasReflect<F>) {
        w.MakeObject(j);
        FieldWriter sub(w, j);
        v.Reflect(sub);
    } else {
        // The condition depends on F, so the build stops only when an unsupported type really
        // reaches this branch.
        static_assert(kUnsupportedField<F>,
                      "Reflect: this field type cannot be serialised. Use bool, an integer, float, double, "
                      "std::string, an enum, Vector2/3/4, Quaternion, Color, Rect, ActionArg, Ref<T>, a "
                      "std::vector, std::array or std::optional of these, or a struct with its own Reflect(V&).");
    }
}

}  // namespace detail

}  // namespace engine
