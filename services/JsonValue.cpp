/*
 * Copies, moves, widens and compares a value whose kind says which storage counts: the number
 * union, the string, or a table or list owned on the heap. Copying is deep and goes through
 * CopyFrom, while moving hands over the heap pointers. The members that handle tables are defined
 * here because the header only forward-declares JsonTable.
 */
#include "services/JsonValue.h"

#include "services/JsonTable.h"

namespace VTCore::SaveData {

JsonValue::JsonValue(JsonTable table) : m_kind(Kind::Table), m_table(std::make_unique<JsonTable>(std::move(table))) {}
JsonValue::JsonValue(JsonList list) : m_kind(Kind::List), m_list(std::make_unique<JsonList>(std::move(list))) {}

JsonValue::JsonValue(const JsonValue& o) { CopyFrom(o); }

JsonValue::JsonValue(JsonValue&& o) noexcept
    : m_kind(o.m_kind),
      m_number(o.m_number),
      m_string(std::move(o.m_string)),
      m_table(std::move(o.m_table)),
      m_list(std::move(o.m_list)) {
    // The source has just given up its table or list, so it must not keep a kind that promises
    // one.
    o.m_kind = Kind::Null;
}

JsonValue& JsonValue::operator=(const JsonValue& o) {
    if (this != &o) {
        // Copy first: `o` may live inside this value's own table or list.
        JsonValue copy(o);
        *this = std::move(copy);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& o) noexcept {
    if (this != &o) {
        m_kind = o.m_kind;
        m_number = o.m_number;
        m_string = std::move(o.m_string);
        m_table = std::move(o.m_table);
        m_list = std::move(o.m_list);
        o.m_kind = Kind::Null;
    }
    return *this;
}

JsonValue::~JsonValue() = default;

void JsonValue::CopyFrom(const JsonValue& o) {
    m_kind = o.m_kind;
    m_number = o.m_number;
    m_string = o.m_string;
    // A null pointer leaves the member as it is, which suffices because the copy constructor calls
    // this on a value that holds nothing yet.
    if (o.m_table) m_table = std::make_unique<JsonTable>(*o.m_table);
    if (o.m_list) m_list = std::make_unique<JsonList>(*o.m_list);
}

double JsonValue::ToDouble() const {
    switch (m_kind) {
        case Kind::Int:
            return m_number.i;
        case Kind::Long:
            // Beyond 2^53 a double can't hold every integer, so 9007199254740993 comes out as
            // 9007199254740992.
            return static_cast<double>(m_number.l);
        case Kind::Float:
            return m_number.f;
        case Kind::Double:
            return m_number.d;
        default:
            return 0.0;
    }
}

bool JsonValue::operator==(const JsonValue& o) const {
    // Numbers are not widened first: an Int 2 and a Long 2 are unequal.
    if (m_kind != o.m_kind) return false;
    switch (m_kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return m_number.b == o.m_number.b;
        case Kind::Int:
            return m_number.i == o.m_number.i;
        case Kind::Long:
            return m_number.l == o.m_number.l;
        case Kind::Float:
            return m_number.f == o.m_number.f;
        case Kind::Double:
            return m_number.d == o.m_number.d;
        case Kind::String:
            return m_string == o.m_string;
        case Kind::Table:
            return *m_table == *o.m_table;
        case Kind::List:
            return *m_list == *o.m_list;
    }
    return false;
}

}  // namespace VTCore::SaveData
