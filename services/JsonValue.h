#pragma once
// A boxed value of a save bucket's table: what the store's JSON reader yields and its writer takes.
// Kinds mirror the stored value model: 32-bit integers, 32-bit floats, 64-bit integers and strings
// at the leaves; tables (objects) and lists (arrays) inside.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VTCore::SaveData {

class JsonTable;
class JsonValue;
using JsonList = std::vector<JsonValue>;

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Long, Float, Double, String, Table, List };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : m_kind(Kind::Bool) { m_number.b = b; }
    JsonValue(int32_t i) : m_kind(Kind::Int) { m_number.i = i; }
    JsonValue(int64_t l) : m_kind(Kind::Long) { m_number.l = l; }
    JsonValue(float f) : m_kind(Kind::Float) { m_number.f = f; }
    JsonValue(double d) : m_kind(Kind::Double) { m_number.d = d; }
    JsonValue(std::string s) : m_kind(Kind::String), m_string(std::move(s)) {}
    JsonValue(const char* s) : m_kind(Kind::String), m_string(s) {}
    JsonValue(JsonTable table);
    JsonValue(JsonList list);

    JsonValue(const JsonValue& o);
    JsonValue(JsonValue&& o) noexcept;
    JsonValue& operator=(const JsonValue& o);
    JsonValue& operator=(JsonValue&& o) noexcept;
    ~JsonValue();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isString() const { return m_kind == Kind::String; }
    bool isTable() const { return m_kind == Kind::Table; }
    bool isList() const { return m_kind == Kind::List; }
    // Int, Long, Float or Double.
    bool isNumber() const { return m_kind >= Kind::Int && m_kind <= Kind::Double; }

    // Accessors of the held kind; calling one for another kind is a programming error.
    bool asBool() const { return m_number.b; }
    int32_t asInt() const { return m_number.i; }
    int64_t asLong() const { return m_number.l; }
    float asFloat() const { return m_number.f; }
    double asDouble() const { return m_number.d; }
    const std::string& asString() const { return m_string; }
    const JsonTable& asTable() const { return *m_table; }
    JsonTable& asTable() { return *m_table; }
    const JsonList& asList() const { return *m_list; }
    JsonList& asList() { return *m_list; }

    // Any numeric kind widened to double (0 for other kinds).
    double ToDouble() const;

    bool operator==(const JsonValue& o) const;
    bool operator!=(const JsonValue& o) const { return !(*this == o); }

private:
    void CopyFrom(const JsonValue& o);
    void Reset();

    Kind m_kind = Kind::Null;
    union {
        bool b;
        int32_t i;
        int64_t l;
        float f;
        double d;
    } m_number{};
    std::string m_string;
    std::unique_ptr<JsonTable> m_table;
    std::unique_ptr<JsonList> m_list;
};

}  // namespace VTCore::SaveData
