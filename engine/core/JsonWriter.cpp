/*
 * Turns engine values into JSON nodes. A caller obtains a node from Member or Append and hands it
 * to a Write method, which replaces what the node held. Vectors, colours, rects and float
 * arguments all pass through WriteFloat, so the spelling of numbers is settled in one place. The
 * vector style fixed at construction chooses between arrays and named members, and references are
 * left to the encodeRef callback.
 */
#include "engine/core/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

// Keeps an object that is already there, with its members; any other value, null included, is
// replaced by an empty object. MakeArray differs: it discards what was there.
void JsonWriter::MakeObject(Json& j) {
    if (!j.is_object()) j = Json::object();
}

Json& JsonWriter::Member(Json& object, const char* name) {
    MakeObject(object);
    return object[name];
}

void JsonWriter::MakeArray(Json& j) { j = Json::array(); }

// The caller fills the returned null slot. The array may move its elements as it grows, so finish
// with one slot before appending the next.
Json& JsonWriter::Append(Json& array) {
    if (!array.is_array()) array = Json::array();
    array.push_back(nullptr);
    return array.back();
}

void JsonWriter::WriteBool(Json& j, bool v) { j = v; }
void JsonWriter::WriteInt(Json& j, int64_t v) { j = v; }
void JsonWriter::WriteUInt(Json& j, uint64_t v) { j = v; }

void JsonWriter::WriteFloat(Json& j, float v) {
    if (!std::isfinite(v)) {
        WriteDouble(j, v);
        return;
    }
    // The shortest text of the float, as a double: 0.1f is written 0.1, not 0.10000000149011612.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = '\0';
    double d = std::strtod(buf, nullptr);
    // If the text does not read back as v, for example when the locale wants a comma and strtod
    // stops at the point, the plainly widened value is used.
    j = static_cast<float>(d) == v ? d : static_cast<double>(v);
}

void JsonWriter::WriteDouble(Json& j, double v) {
    // JSON has no NaN or infinities: spell them out (the reader accepts these words).
    if (std::isnan(v))
        j = "NaN";
    else if (std::isinf(v))
        j = v > 0 ? "Infinity" : "-Infinity";
    else
        j = v;
}

void JsonWriter::WriteString(Json& j, const std::string& v) { j = v; }

// Object style has four names to give out, so count must not exceed 4 there.
void JsonWriter::WriteVector(Json& j, const float* v, int count) {
    static const char* const kNames[] = {"x", "y", "z", "w"};
    if (m_style == VectorStyle::Object) {
        j = Json::object();
        for (int i = 0; i < count; ++i) WriteFloat(j[kNames[i]], v[i]);
    } else {
        j = Json::array();
        for (int i = 0; i < count; ++i) WriteFloat(Append(j), v[i]);
    }
}

void JsonWriter::WriteQuaternion(Json& j, const Quaternion& q) {
    const float c[4] = {q.x, q.y, q.z, q.w};
    WriteVector(j, c, 4);
}

void JsonWriter::WriteColor(Json& j, const Color& c) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    // WriteVector would name the channels x, y, z and w, so object style is handled here and only
    // the array form is shared.
    if (m_style == VectorStyle::Object) {
        static const char* const kNames[] = {"r", "g", "b", "a"};
        j = Json::object();
        for (int i = 0; i < 4; ++i) WriteFloat(j[kNames[i]], v[i]);
    } else {
        WriteVector(j, v, 4);
    }
}

void JsonWriter::WriteRect(Json& j, const Rect& r) {
    const float v[4] = {r.x, r.y, r.width, r.height};
    if (m_style == VectorStyle::Object) {
        static const char* const kNames[] = {"x", "y", "width", "height"};
        j = Json::object();
        for (int i = 0; i < 4; ++i) WriteFloat(j[kNames[i]], v[i]);
    } else {
        WriteVector(j, v, 4);
    }
}

void JsonWriter::WriteActionArg(Json& j, const ActionArg& a) {
    switch (a.type) {
        case ActionArg::Type::None:
            j = nullptr;
            break;
        case ActionArg::Type::Int:
            j = a.intValue;
            break;
        // Written as a double, so 2.0f stays "2.0" and reads back as a float argument.
        case ActionArg::Type::Float:
            WriteFloat(j, a.floatValue);
            break;
        case ActionArg::Type::String:
            j = a.stringValue;
            break;
        case ActionArg::Type::Bool:
            j = a.boolValue;
            break;
        // An object that is gone (or cannot be named) is written as null: no argument.
        case ActionArg::Type::Object:
            WriteRef(j, a.objectValue.get());
            break;
    }
}

void JsonWriter::WriteNull(Json& j) { j = nullptr; }

void JsonWriter::WriteRef(Json& j, const Object* target) {
    // Null goes in first, so it remains when target is null, encodeRef is unset or the callback
    // leaves j alone.
    j = nullptr;
    if (target && encodeRef) encodeRef(j, target);
}

}  // namespace engine
