#pragma once
// Reading fields from JSON, shared by every field type the Reflect visitors know (FieldReader.h).
// Problems are reported, never thrown: each one logs one error naming the source (file) and the
// JSON path, and leaves the field as it was. References are only recorded while reading and are
// resolved by the caller once every object they may point at exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace engine {

class Object;

enum class RefAssign { Ok, WrongType };
// Stores `target` into the Ref<T> at `slot` when it is (or holds) a T.
using RefAssigner = RefAssign (*)(void* slot, Object* target);

class JsonReader {
public:
    explicit JsonReader(std::string source);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    const std::string& source() const { return m_source; }
    // Lenient readers (plain records from files or servers) skip unknown keys without a word.
    void SetStrict(bool strict) { m_strict = strict; }
    // Asset files: a number must be finite (no NaN, no infinity, nothing beyond a float's range).
    void SetFiniteNumbers(bool finite) { m_finite = finite; }
    bool finiteNumbers() const { return m_finite; }
    // Collects the messages here instead of logging them.
    void SetSink(std::vector<std::string>* messages) { m_sink = messages; }
    // Logs "<source>: <path>: <message>" (at most a screenful per source, then a summary line).
    void Error(std::string_view message);
    void ErrorAt(const std::string& path, std::string_view message);
    int errorCount() const { return m_errors; }

    // The JSON pointer of what is being read ("/objects/0/components/1/fields/m_speed").
    void Push(std::string_view key);
    void PushIndex(size_t index);
    void Pop();
    std::string path() const;

    // Objects whose keys must all be known: BeginObject, Member for each known key, EndObject
    // reports the rest as unknown. `owner` names what lists the keys, for the message.
    bool BeginObject(const Json& j);
    void EndObject(const Json& j, std::string_view owner);
    const Json* Member(const Json& object, std::string_view name);

    bool ReadBool(const Json& j, bool& out);
    bool ReadInt(const Json& j, int64_t& out, int64_t min, int64_t max);
    bool ReadUInt(const Json& j, uint64_t& out, uint64_t max);
    bool ReadNumber(const Json& j, double& out);
    bool ReadString(const Json& j, std::string& out);
    // [x, y, ...] or {"x": .., "y": .., ...}.
    bool ReadVector(const Json& j, float* out, int count);
    // {"name": number, ...} into out[0..count) by the given member names.
    bool ReadNamedNumbers(const Json& j, const char* const* names, float* out, int count, const char* what);
    // [x, y, z, w], {"x":..,"w":..} or {"euler": [pitch, yaw, roll]} in degrees.
    bool ReadQuaternion(const Json& j, Quaternion& out);
    // [r, g, b(, a)], {"r":..}, or "#RRGGBB(AA)".
    bool ReadColor(const Json& j, Color& out);
    // [x, y, width, height] or {"x":.., "y":.., "width":.., "height":..}.
    bool ReadRect(const Json& j, Rect& out);
    // null, a bool, an integer, a number with a point, a string, or a reference.
    bool ReadActionArg(const Json& j, ActionArg& out);
    void ReadRef(const Json& j, void* slot, RefAssigner assign);
    static bool IsNull(const Json& j);
    // -1 (after an error) when `j` is not an array.
    long ArraySize(const Json& j);
    const Json& At(const Json& j, size_t index);

    // The references recorded so far; `resolve` turns a reference's JSON into its target
    // (nullptr with an empty error for null, nullptr with an error text when it dangles).
    using Resolver = std::function<Object*(const Json& spec, std::string& error)>;
    void ResolveReferences(const Resolver& resolve);
    size_t pendingReferences() const { return m_refs.size(); }

private:
    struct PendingRef {
        void* slot;
        RefAssigner assign;
        const Json* spec;
        std::string path;
    };
    std::string m_source;
    std::vector<std::string> m_path;
    std::vector<std::vector<std::string_view>> m_used;
    std::vector<PendingRef> m_refs;
    int m_errors = 0;
    bool m_strict = true;
    bool m_finite = false;
    std::vector<std::string>* m_sink = nullptr;
};

}  // namespace engine
