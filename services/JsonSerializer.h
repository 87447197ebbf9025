#pragma once
// The save store's own JSON writer and reader. Its byte format is fixed because stored buckets
// must read back the same on every build:
//  - writer (compact): members as "key":value separated by ", ", arrays separated by ", ",
//    strings escaped with \" \\ \b \f \n \r \t and \uXXXX (lower-case hex, UTF-16 units) for every
//    other character outside 32..126; numbers as the invariant text of the value widened to
//    double (15 significant digits, trailing zeros dropped, E notation outside 1E-05..1E+15).
//  - reader: a number token is the longest run of "0123456789+-.eE"; with "." it is a 32-bit
//    float; otherwise by length: up to 9 characters a 32-bit integer, 10 or 11 a 64-bit integer
//    narrowed to 32 bits when it fits, 12 or more a 64-bit integer.
#include <string>
#include <string_view>

#include "services/JsonValue.h"

namespace VTCore::SaveData {

class JsonTable;

class JsonSerializer {
public:
    // Compact text of the value.
    static std::string Serialize(const JsonValue& value);
    static void Serialize(const JsonValue& value, std::string& out);
    static void Serialize(const JsonTable& table, std::string& out);

    // Decodes `text` into `out`. False (with a short reason in `error`) when the text is not
    // one complete JSON value; `out` is then null.
    static bool Deserialize(std::string_view text, JsonValue& out, std::string* error = nullptr);

    // The invariant text of a double as the writer puts numbers ("2", "0.5", "1E-05").
    static void AppendNumber(double value, std::string& out);
    // Text that is not UTF-8 (bytes that form no character, overlong forms, surrogates) is
    // written with U+FFFD in place of each bad byte.
    static void AppendString(std::string_view text, std::string& out);
    // True when AppendString writes the text without replacing anything.
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace VTCore::SaveData
