#pragma once
// Writing fields to JSON, shared by every field type the Reflect visitors know (FieldWriter.h).
// Floats are written as the shortest decimal that reads back as the same float (0.1f -> 0.1).
#include <functional>
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

class Object;

class JsonWriter {
public:
    // Scenes write vectors as [x, y, z]; plain records as {"x":.., "y":.., "z":..}.
    enum class VectorStyle { Array, Object };
    explicit JsonWriter(VectorStyle style = VectorStyle::Array) : m_style(style) {}

    // How a reference is written (the scene serialiser maps objects to ids); null when unset.
    std::function<void(Json& out, const Object* target)> encodeRef;

    void MakeObject(Json& j);
    Json& Member(Json& object, const char* name);
    void MakeArray(Json& j);
    Json& Append(Json& array);

    void WriteNull(Json& j);
    void WriteBool(Json& j, bool v);
    void WriteInt(Json& j, int64_t v);
    void WriteUInt(Json& j, uint64_t v);
    void WriteFloat(Json& j, float v);
    void WriteDouble(Json& j, double v);
    void WriteString(Json& j, const std::string& v);
    void WriteVector(Json& j, const float* v, int count);
    void WriteQuaternion(Json& j, const Quaternion& q);
    void WriteColor(Json& j, const Color& c);
    void WriteRect(Json& j, const Rect& r);
    void WriteActionArg(Json& j, const ActionArg& a);
    void WriteRef(Json& j, const Object* target);

private:
    VectorStyle m_style;
};

}  // namespace engine
