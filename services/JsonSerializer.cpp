/*
 * Turns a tree of JSON values into ASCII-only text and reads such text back. Writing recurses
 * between Write and WriteTable, which append to one string and leave strings and numbers to
 * AppendString and AppendNumber. Reading is a recursive descent that moves one cursor through the
 * text and records an error with its offset; Deserialize hands out a result only once the whole
 * text has been consumed. Both directions share one UTF-8 decoder, so malformed bytes become the
 * same replacement character on load and on save.
 */
#include "services/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/FloatChars.h"
#include "services/JsonTable.h"

namespace VTCore::SaveData {

namespace {

constexpr char kHex[] = "0123456789abcdef";
// Nesting beyond this is not a save bucket; refusing it keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 256;

void AppendUnit(uint32_t unit, std::string& out) {
    char buf[6] = {
        '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(buf, 6);
}

// Expects a code point up to 0x10FFFF that is not a surrogate; the callers replace surrogates
// beforehand. For 0xE9 the two-byte branch yields 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed bytes decode as U+FFFD one at a time
// (and set `malformed` when given).
uint32_t NextCodePoint(std::string_view text, size_t& i, bool* malformed = nullptr) {
    // The index must lie inside the text and point at a byte of 0x80 or more: ASCII has no length
    // of its own below and would count as malformed, so callers step over it themselves.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // 0xF5..0xFF start nothing: read as a three-byte lead they would alias real characters.
    int len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // Length 0 also covers 0x80 to 0xC1: continuation bytes cannot lead, and C0 and C1 could only
    // begin overlong forms. A sequence cut short by the end of the text is treated the same way.
    if (len == 0 || i + len > text.size()) {
        ++i;
        if (malformed) *malformed = true;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC goes
    // from 0x2 to 0x82 to 0x20AC.
    uint32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is looked at
            // afresh: C3 41 gives U+FFFD and then the letter A.
            ++i;
            if (malformed) *malformed = true;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // A longer form than needed is refused, so E0 80 AF does not pass as a slash. Two-byte forms
    // need no test because their lead starts at C2. The range test below is needed for F4 90 80
    // 80, which decodes to 0x110000.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        if (malformed) *malformed = true;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

void Write(const JsonValue& v, std::string& out);

// Members follow the table's own iteration order. The separator has a space after the comma but
// none after the colon, as in {"a":1, "b":2}.
void WriteTable(const JsonTable& table, std::string& out) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : table) {
        if (!first) out.append(", ");
        first = false;
        JsonSerializer::AppendString(key, out);
        out.push_back(':');
        Write(value, out);
    }
    out.push_back('}');
}

void Write(const JsonValue& v, std::string& out) {
    switch (v.kind()) {
        case JsonValue::Kind::String:
            JsonSerializer::AppendString(v.asString(), out);
            return;
        case JsonValue::Kind::Table:
            WriteTable(v.asTable(), out);
            return;
        case JsonValue::Kind::List: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : v.asList()) {
                if (!first) out.append(", ");
                first = false;
                Write(item, out);
            }
            out.push_back(']');
            return;
        }
        case JsonValue::Kind::Int: {
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, v.asInt());
            out.append(buf, r.ptr);
            return;
        }
        case JsonValue::Kind::Long: {
            // Exact digits: widening to double would drop the low digits of values past 1E+15.
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, v.asLong());
            out.append(buf, r.ptr);
            return;
        }
        // Both kinds share the double formatter, so a whole value such as 2.0 is written as 2 and
        // takes the integer path when read back.
        case JsonValue::Kind::Float:
        case JsonValue::Kind::Double:
            JsonSerializer::AppendNumber(v.ToDouble(), out);
            return;
        case JsonValue::Kind::Bool:
            out.append(v.asBool() ? "true" : "false");
            return;
        case JsonValue::Kind::Null:
            out.append("null");
            return;
    }
}

// Holds a view, so the text must outlive the reader. The cursor stands at the next unread
// character, and each successful read leaves it just past what it consumed. Failure travels up as
// false through the nested calls, with the message kept in m_error.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool ReadDocument(JsonValue& out) {
        if (!ReadValue(out, 0)) return false;
        SkipWhitespace();
        // Only whitespace may follow the value, so two values in a row are refused.
        if (m_pos != m_text.size()) return Fail("unexpected text after the value");
        return true;
    }
    const std::string& error() const { return m_error; }

private:
    bool Fail(const char* what) {
        // The first message is kept, with the offset at which the cursor stood then.
        if (m_error.empty()) m_error = std::string(what) + " at offset " + std::to_string(m_pos);
        return false;
    }
    void SkipWhitespace() {
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }
    bool ReadValue(JsonValue& out, int depth) {
        SkipWhitespace();
        if (m_pos >= m_text.size()) return Fail("unexpected end of text");
        char c = m_text[m_pos];
        // Depth grows by one per container and not for plain values; the outermost object or array
        // has depth 1.
        if (c == '{') return ReadObject(out, depth + 1);
        if (c == '[') return ReadArray(out, depth + 1);
        if (c == '"') {
            std::string s;
            if (!ReadString(s)) return false;
            out = JsonValue(std::move(s));
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(out);
        if (Word("true")) {
            out = JsonValue(true);
            return true;
        }
        if (Word("false")) {
            out = JsonValue(false);
            return true;
        }
        if (Word("null")) {
            out = JsonValue();
            return true;
        }
        return Fail("unexpected character");
    }
    // Matches a prefix only. For truex the x stays unread, and the caller then refuses it as
    // trailing text or as a missing comma or bracket.
    bool Word(std::string_view w) {
        if (m_text.substr(m_pos, w.size()) != w) return false;
        m_pos += w.size();
        return true;
    }
    bool ReadObject(JsonValue& out, int depth) {
        // 256 nested containers are accepted and the next one is refused, before any further
        // recursion.
        if (depth > kMaxDepth) return Fail("nesting too deep");
        ++m_pos;  // {
        JsonTable table;
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            out = JsonValue(std::move(table));
            return true;
        }
        while (true) {
            SkipWhitespace();
            // This also refuses a trailing comma, as in {"a":1,}, because a name must follow each
            // comma.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("expected a member name");
            std::string key;
            if (!ReadString(key)) return false;
            SkipWhitespace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return Fail("expected ':'");
            ++m_pos;
            JsonValue value;
            if (!ReadValue(value, depth)) return false;
            // A repeated name is not an error here; it simply reaches Set again.
            table.Set(key, std::move(value));
            SkipWhitespace();
            if (m_pos >= m_text.size()) return Fail("unterminated object");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == '}') {
                ++m_pos;
                break;
            }
            return Fail("expected ',' or '}'");
        }
        // Assigned only when the object is complete, so a failure inside it leaves the caller's
        // value as it was.
        out = JsonValue(std::move(table));
        return true;
    }
    bool ReadArray(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return Fail("nesting too deep");
        ++m_pos;  // [
        JsonList list;
        SkipWhitespace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            out = JsonValue(std::move(list));
            return true;
        }
        while (true) {
            JsonValue item;
            // After a trailing comma this call meets the closing bracket and fails with an
            // unexpected character.
            if (!ReadValue(item, depth)) return false;
            list.push_back(std::move(item));
            SkipWhitespace();
            if (m_pos >= m_text.size()) return Fail("unterminated array");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == ']') {
                ++m_pos;
                break;
            }
            return Fail("expected ',' or ']'");
        }
        out = JsonValue(std::move(list));
        return true;
    }
    // Reads four hex digits of either case. The cursor moves only on success, so a failure is
    // reported at the first digit; the unit may then be partly built.
    bool ReadHex4(uint32_t& unit) {
        if (m_pos + 4 > m_text.size()) return Fail("short \\u escape");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            char h = m_text[m_pos + k];
            unit <<= 4;
            if (h >= '0' && h <= '9')
                unit |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                unit |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                unit |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return Fail("bad \\u escape");
        }
        m_pos += 4;
        return true;
    }
    // Works in two steps: the raw read resolves escapes, then the result is rebuilt only if it is
    // not valid UTF-8.
    bool ReadString(std::string& out) {
        if (!ReadRawString(out)) return false;
        // Raw bytes that are not UTF-8 (a hand-edited file) read the way the writer will write
        // them, so a table holds after a load exactly what its next save writes.
        if (!JsonSerializer::IsValidUtf8(out)) {
            std::string clean;
            // Each malformed byte grows into the three bytes of U+FFFD, so a little room is added;
            // the string still grows if there are more.
            clean.reserve(out.size() + 8);
            for (size_t i = 0; i < out.size();) {
                // ASCII is copied directly because the decoder would report it as malformed.
                if (static_cast<unsigned char>(out[i]) < 0x80)
                    clean.push_back(out[i++]);
                else
                    AppendUtf8(NextCodePoint(out, i), clean);
            }
            out = std::move(clean);
        }
        return true;
    }
    bool ReadRawString(std::string& out) {
        ++m_pos;  // opening quote
        while (true) {
            // Copies everything up to the next quote or backslash in one go. Raw control
            // characters, such as a line break inside the quotes, are accepted unchanged.
            size_t run = m_pos;
            while (run < m_text.size() && m_text[run] != '"' && m_text[run] != '\\') ++run;
            out.append(m_text.data() + m_pos, run - m_pos);
            m_pos = run;
            if (m_pos >= m_text.size()) return Fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"') return true;
            if (m_pos >= m_text.size()) return Fail("unterminated string");
            char e = m_text[m_pos++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t unit = 0;
                    if (!ReadHex4(unit)) return false;
                    // A high surrogate needs a second escape to form a character. D83D followed by
                    // DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
                    if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
                        size_t save = m_pos;
                        m_pos += 2;
                        uint32_t low = 0;
                        if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                            break;
                        }
                        // The second escape was not a low surrogate or could not be read. Its
                        // error is cleared and the cursor returns to its backslash, so the first
                        // half becomes U+FFFD and the next turn of the loop judges the second
                        // escape on its own.
                        m_error.clear();
                        m_pos = save;
                    }
                    // A lone surrogate has no UTF-8 form.
                    AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit, out);
                    break;
                }
                default:
                    return Fail("unknown escape");
            }
        }
    }
    // Deliberately loose: it gathers a run such as 1-2 into one token, which the parse functions
    // then refuse because they must consume all of it.
    static bool IsNumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }
    bool ReadNumber(JsonValue& out) {
        size_t start = m_pos;
        while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos])) ++m_pos;
        std::string_view token = m_text.substr(start, m_pos - start);
        bool hasDot = token.find('.') != std::string_view::npos;
        bool hasExp = token.find_first_of("eE") != std::string_view::npos;
        if (hasDot || hasExp) {
            // An exponent without "." is read as a float too: as an integer it could never parse,
            // and the writer may put very large or small numbers that way.
            float f = 0;
            if (!ParseFloat(token, f)) return Fail("bad number");
            // Anything with a dot or exponent is kept as a 32-bit float, so digits beyond that
            // precision are rounded away.
            out = JsonValue(f);
            return true;
        }
        int64_t v = 0;
        if (!ParseInteger(token, v)) return Fail("bad number");
        // Nine characters always fit 32 bits. Ten or eleven need the range test, which sends
        // 2147483648 and also -2147483648 to the 64-bit branch. Longer tokens stay 64-bit whatever
        // their value, even one padded with leading zeros.
        if (token.size() <= 9) {
            out = JsonValue(static_cast<int32_t>(v));
        } else if (token.size() <= 11 && v >= -2147483647 && v <= 2147483647) {
            out = JsonValue(static_cast<int32_t>(v));
        } else {
            out = JsonValue(v);
        }
        return true;
    }
    static bool ParseInteger(std::string_view t, int64_t& v) {
        if (!t.empty() && t[0] == '+') t.remove_prefix(1);
        if (t.empty()) return false;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // Both tests are needed: the first catches a value beyond 64 bits, the second leftover
        // characters as in 1-2.
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    }
    // Power of ten of the first significant digit of a decimal token (sign already removed).
    static long DecimalMagnitude(std::string_view t) {
        size_t e = t.find_first_of("eE");
        std::string_view mantissa = t.substr(0, e);
        long exponent = 0;
        if (e != std::string_view::npos) {
            std::string_view ex = t.substr(e + 1);
            bool neg = !ex.empty() && ex[0] == '-';
            if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
            for (char c : ex) {
                exponent = exponent * 10 + (c - '0');
                // Stops early so that a very long exponent cannot overflow the accumulator.
                if (exponent > 100000) break;
            }
            if (neg) exponent = -exponent;
        }
        size_t dot = mantissa.find('.');
        long intDigits = static_cast<long>(dot == std::string_view::npos ? mantissa.size() : dot);
        long pos = 0;
        for (char c : mantissa) {
            if (c == '.') continue;
            if (c != '0') break;
            ++pos;
        }
        // For 0.00012e3 the exponent is 3, there is one integer digit and four leading zeros, so
        // the result is 3 + 1 - 1 - 4 = -1, matching 0.12.
        return exponent + intDigits - 1 - pos;
    }
    static bool ParseFloat(std::string_view t, float& f) {
        bool negative = false;
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        // One sign has been removed already, so a second one, as in --1.5, is refused here.
        if (t.empty() || t[0] == '+' || t[0] == '-') return false;
        double d = 0;
        auto r = engine::FloatChars::FromChars(t.data(), t.data() + t.size(), d);
        if (r.ptr != t.data() + t.size()) return false;
        // The same error code covers both ends of the range, so the magnitude tells them apart:
        // 1e-400 gives -400 and becomes zero, while 1e400 gives 400 and is refused.
        if (r.ec == std::errc::result_out_of_range) {
            // Too small rounds to zero as the invariant parse does; too large has no float.
            if (DecimalMagnitude(t) >= 0) return false;
            d = 0;
        } else if (r.ec != std::errc()) {
            return false;
        }
        // Tested before narrowing, since a value such as 1e39 fits a double but has no finite
        // float.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        f = static_cast<float>(negative ? -d : d);
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

std::string JsonSerializer::Serialize(const JsonValue& value) {
    std::string out;
    Serialize(value, out);
    return out;
}

// Appends to the string without clearing it, so text already there is kept.
void JsonSerializer::Serialize(const JsonValue& value, std::string& out) { Write(value, out); }

void JsonSerializer::Serialize(const JsonTable& table, std::string& out) { WriteTable(table, out); }

// Parses into a local value first. On failure the output is reset to a null value and the message
// is copied if wanted; on success the error string is left untouched.
bool JsonSerializer::Deserialize(std::string_view text, JsonValue& out, std::string* error) {
    Reader reader(text);
    JsonValue result;
    if (!reader.ReadDocument(result)) {
        out = JsonValue();
        if (error) *error = reader.error();
        return false;
    }
    out = std::move(result);
    return true;
}

// Stops at the first malformed sequence; an empty text counts as valid.
bool JsonSerializer::IsValidUtf8(std::string_view text) {
    bool malformed = false;
    for (size_t i = 0; i < text.size() && !malformed;) {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            ++i;
        else
            NextCodePoint(text, i, &malformed);
    }
    return !malformed;
}

void JsonSerializer::AppendString(std::string_view text, std::string& out) {
    out.push_back('"');
    size_t i = 0;
    while (i < text.size()) {
        size_t run = i;
        while (run < text.size()) {
            unsigned char c = static_cast<unsigned char>(text[run]);
            // Only printable ASCII other than the quote and backslash is copied as it is, which
            // keeps the output ASCII whatever the input holds.
            if (c < 32 || c > 126 || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size()) break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Each continue below resumes the outer loop; only the default case goes on to the numeric
        // escapes.
        switch (c) {
            case '"':
                out.append("\\\"");
                ++i;
                continue;
            case '\\':
                out.append("\\\\");
                ++i;
                continue;
            case '\b':
                out.append("\\b");
                ++i;
                continue;
            case '\f':
                out.append("\\f");
                ++i;
                continue;
            case '\n':
                out.append("\\n");
                ++i;
                continue;
            case '\r':
                out.append("\\r");
                ++i;
                continue;
            case '\t':
                out.append("\\t");
                ++i;
                continue;
            default:
                break;
        }
        // Takes the control characters without a short form, and 127.
        if (c < 0x80) {
            AppendUnit(c, out);
            ++i;
            continue;
        }
        uint32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(0xD800 + (cp >> 10), out);
            AppendUnit(0xDC00 + (cp & 0x3FF), out);
        } else {
            AppendUnit(cp, out);
        }
    }
    out.push_back('"');
}

void JsonSerializer::AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        // JSON has no form for these and the reader would refuse the whole text; null reads back
        // as "no value", so the caller's default applies.
        out.append("null");
        return;
    }
    // Negative zero also compares equal and is written without its sign.
    if (value == 0.0) {
        out.push_back('0');
        return;
    }
    // Exact digits first, then 15 significant digits rounded half away from zero.
    char buf[96];
    // The layout is one digit, a point, 60 digits and the exponent, at most 67 characters, so the
    // buffer suffices. The fixed positions used below depend on it. The sign is left out here and
    // added later.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 60);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(r.ptr - buf)));
    int exponent = 0;
    // The plus sign is skipped because from_chars accepts only a minus.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
    char digits[16];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    // This position holds the sixteenth significant digit, which alone decides the rounding.
    if (buf[2 + 14] >= '5') {
        int k = 14;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        // A carry turns trailing nines into zeros and raises the digit before them. If all fifteen
        // were nines, the number becomes a 1 one power higher: 0.99999999999999989 is written as
        // 1.
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    // Drops trailing zeros but keeps at least one digit.
    int n = 15;
    while (n > 1 && digits[n - 1] == '0') --n;
    if (value < 0) out.push_back('-');
    // Plain notation covers exponents from -4 to 14: 0.0001 stays as it is, while 0.00001 becomes
    // 1E-05 and a one with fifteen zeros becomes 1E+15.
    if (exponent >= 15 || exponent < -4) {
        out.push_back(digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(digits + 1, static_cast<size_t>(n - 1));
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int a = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to at least two digits.
        if (a < 10) out.push_back('0');
        char eb[8];
        auto er = std::to_chars(eb, eb + sizeof eb, a);
        out.append(eb, er.ptr);
    } else if (exponent >= 0) {
        // Integer places beyond the kept digits are filled with zeros. 1250.5 has digits 12505 and
        // exponent 3, so four digits precede the point and one follows; 1200 keeps only 12 and
        // gains two zeros.
        for (int k = 0; k <= exponent; ++k) out.push_back(k < n ? digits[k] : '0');
        if (n > exponent + 1) {
            out.push_back('.');
            out.append(digits + exponent + 1, static_cast<size_t>(n - exponent - 1));
        }
    } else {
        out.append("0.");
        // For 0.00125 the exponent is -3, so two zeros come before the digits 125.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<size_t>(n));
    }
}

}  // namespace VTCore::SaveData
