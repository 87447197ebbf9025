#pragma once
// The Reflect visitor that loads fields from a JSON object: v.Field(name, member) reads the
// member when the object has that key. Unknown keys are reported by the caller's EndObject.
//
// Records read from files may add, next to Reflect:
//   bool ReadJson(JsonReader& r, const Json& j)  reads shapes of their own (a curve that is a bare
//       array of keys, a clip given by path or inline) and calls ReadFields / ReadFieldsInOrder for
//       the listed fields; false after an error when `j` has none of its shapes.
//   void AfterRead(JsonReader& r)  checks what was read (r.Error names the record's path) and may
//       fix it up; runs once the record's shape was read, also when some of its fields failed.
// A std::optional<T> field stays empty while its key is absent or null, and also when its value
// fails to read (the error is still reported): a list of optional records keeps the entries that
// read cleanly, each at its index in the file.
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class GameObject;
class Component;

namespace detail {

// The parts of reference reading that need GameObject's definition, kept out of this header
// (defined with the registry): a game object reference, and a game object's component as a
// component field's target.
RefAssign AssignGameObjectRef(Ref<GameObject>& ref, Object* target);
void* ComponentOfObject(Object* target, ComponentMatch match);

// Ref<T> slots are filled after every object of a file exists. The check needs T's definition;
// the registering .cpp must include the header of every type its references name. Without it the
// build stops: one reader compiled without the check would stand in for all of them.
template <class T>
RefAssign AssignRef(void* slot, Object* target) {
    auto& ref = *static_cast<Ref<T>*>(slot);
    if (!target) {
        ref = Ref<T>();
        return RefAssign::Ok;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        return AssignGameObjectRef(ref, target);
    } else if constexpr (!IsComplete<T>) {
        static_assert(kUnsupportedField<T>,
                      "Reflect: a Ref<T> field needs T's definition where its component is registered; include "
                      "T's header in that .cpp");
        return RefAssign::WrongType;
    } else {
        if (T* t = dynamic_cast<T*>(target)) {
            ref = Ref<T>(t);
            return RefAssign::Ok;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            // An object reference to a component field means that object's component.
            if (T* c = static_cast<T*>(ComponentOfObject(target, &MatchComponent<T>))) {
                ref = Ref<T>(c);
                return RefAssign::Ok;
            }
        }
        return RefAssign::WrongType;
    }
}

template <class F>
void ReadValue(JsonReader& r, const Json& j, F& v);

template <class T>
concept HasReadJson = requires(T& t, JsonReader& r, const Json& j) {
    { t.ReadJson(r, j) } -> std::same_as<bool>;
};
template <class T>
concept HasAfterRead = requires(T& t, JsonReader& r) {
    t.AfterRead(r);
};

}  // namespace detail

class FieldReader {
public:
    FieldReader(JsonReader& reader, const Json& object) : m_reader(reader), m_object(object) {}

    template <class F>
    void Field(const char* name, F& value) {
        const Json* j = m_reader.Member(m_object, name);
        if (!j) return;
        m_reader.Push(name);
        detail::ReadValue(m_reader, *j, value);
        m_reader.Pop();
    }
    template <class M>
    void Action(const char*, M) {}

private:
    JsonReader& m_reader;
    const Json& m_object;
};

namespace detail {

// Reads the fields of an array written in listing order: element i is the i-th listed field.
class FieldsInOrder {
public:
    FieldsInOrder(JsonReader& reader, const Json& array, size_t size)
        : m_reader(reader), m_array(array), m_size(size) {}

    template <class F>
    void Field(const char*, F& value) {
        if (m_next < m_size) {
            m_reader.PushIndex(m_next);
            ReadValue(m_reader, m_reader.At(m_array, m_next), value);
            m_reader.Pop();
        }
        ++m_next;
    }
    template <class M>
    void Action(const char*, M) {}
    size_t listed() const { return m_next; }

private:
    JsonReader& m_reader;
    const Json& m_array;
    size_t m_size;
    size_t m_next = 0;
};

// The object shape of a record: its listed fields by name. False (after an error) for a non-object.
template <class F>
bool ReadFields(JsonReader& r, const Json& j, F& v) {
    if (!r.BeginObject(j)) return false;
    FieldReader sub(r, j);
    v.Reflect(sub);
    r.EndObject(j, "this record");
    return true;
}

// The array shape of a record: [first listed field, second, ...]; missing elements leave their
// fields as they were. False (after an error) for a non-array.
template <class F>
bool ReadFieldsInOrder(JsonReader& r, const Json& j, F& v) {
    long n = r.ArraySize(j);
    if (n < 0) return false;
    FieldsInOrder sub(r, j, static_cast<size_t>(n));
    v.Reflect(sub);
    if (static_cast<size_t>(n) > sub.listed())
        r.Error("expected at most " + std::to_string(sub.listed()) + " elements");
    return true;
}

template <class F>
void ReadValue(JsonReader& r, const Json& j, F& v) {
    if constexpr (std::is_same_v<F, bool>) {
        r.ReadBool(j, v);
    } else if constexpr (std::is_enum_v<F>) {
        using U = std::underlying_type_t<F>;
        if constexpr (std::is_signed_v<U>) {
            int64_t x = 0;
            if (r.ReadInt(j, x, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())) v = static_cast<F>(x);
        } else {
            uint64_t x = 0;
            if (r.ReadUInt(j, x, std::numeric_limits<U>::max())) v = static_cast<F>(x);
        }
    } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
        int64_t x = 0;
        if (r.ReadInt(j, x, std::numeric_limits<F>::min(), std::numeric_limits<F>::max())) v = static_cast<F>(x);
    } else if constexpr (std::is_integral_v<F>) {
        uint64_t x = 0;
        if (r.ReadUInt(j, x, std::numeric_limits<F>::max())) v = static_cast<F>(x);
    } else if constexpr (std::is_floating_point_v<F>) {
        double x = 0.0;
        if (!r.ReadNumber(j, x)) return;
        if (r.finiteNumbers() && !std::isfinite(static_cast<F>(x)))
            r.Error("expected a finite number");
        else
            v = static_cast<F>(x);
    } else if constexpr (std::is_same_v<F, std::string>) {
        r.ReadString(j, v);
    } else if constexpr (std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> || std::is_same_v<F, Vector4>) {
        float c[4] = {};
        constexpr int n = sizeof(F) / sizeof(float);
        if (r.ReadVector(j, c, n)) {
            v.x = c[0];
            v.y = c[1];
            if constexpr (n > 2) v.z = c[2];
            if constexpr (n > 3) v.w = c[3];
        }
    } else if constexpr (std::is_same_v<F, Quaternion>) {
        r.ReadQuaternion(j, v);
    } else if constexpr (std::is_same_v<F, Color>) {
        r.ReadColor(j, v);
    } else if constexpr (std::is_same_v<F, Rect>) {
        r.ReadRect(j, v);
    } else if constexpr (std::is_same_v<F, ActionArg>) {
        r.ReadActionArg(j, v);
    } else if constexpr (kIsRef<F>) {
        r.ReadRef(j, &v, &AssignRef<typename RefTarget<F>::type>);
    } else if constexpr (kIsOptional<F>) {
        if (JsonReader::IsNull(j)) {
            v.reset();
            return;
        }
        using E = typename OptionalValue<F>::type;
        E value = v ? *v : E{};
        int before = r.errorCount();
        ReadValue(r, j, value);
        if (r.errorCount() == before) v = std::move(value);
    } else if constexpr (kIsVector<F>) {
        long n = r.ArraySize(j);
        if (n < 0) return;
        using E = typename VectorElement<F>::type;
        v.clear();
        v.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            r.PushIndex(i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                if (r.ReadBool(r.At(j, i), b)) v[i] = b;
            } else {
                ReadValue(r, r.At(j, i), v[i]);
            }
            r.Pop();
        }
    } else if constexpr (ArrayInfo<F>::value) {
        long n = r.ArraySize(j);
        if (n < 0) return;
        if (static_cast<size_t>(n) != v.size()) {
            r.Error("expected " + std::to_string(v.size()) + " elements");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            r.PushIndex(i);
            ReadValue(r, r.At(j, i), v[i]);
            r.Pop();
        }
    } else if constexpr (HasReadJson<F> || HasReflect<F>) {
        bool shaped = false;
        if constexpr (HasReadJson<F>)
            shaped = v.ReadJson(r, j);
        else
            shaped = ReadFields(r, j, v);
        if constexpr (HasAfterRead<F>)
            if (shaped) v.AfterRead(r);
    } else {
        static_assert(kUnsupportedField<F>,
                      "Reflect: this field type cannot be serialised. Use bool, an integer, float, double, "
                      "std::string, an enum, Vector2/3/4, Quaternion, Color, Rect, ActionArg, Ref<T>, a "
                      "std::vector, std::array or std::optional of these, or a struct with its own Reflect(V&).");
    }
}

}  // namespace detail

}  // namespace engine
