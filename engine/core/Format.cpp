/*
 * Fills composite format strings from an array of arguments tagged with their kind. FormatArgs
 * walks the format once, copies plain text, and splits each item into index, alignment and numeric
 * format; the chosen argument then turns itself into text, passing numbers on to NumberFormatter.
 * A faulty item is logged and copied as it stands, and the result is still returned.
 */
#include "engine/core/Format.h"

#include "engine/core/Debug.h"
#include "engine/core/NumberFormatter.h"

namespace engine {

// The copy constructor runs through here as well. Copying m_u carries all 64 bits of the union, so
// it also serves arguments that hold m_i or m_d.
FormatArg& FormatArg::operator=(const FormatArg& o) {
    if (this == &o) return *this;
    m_kind = o.m_kind;
    m_bits = o.m_bits;
    m_u = o.m_u;
    m_owned = o.m_owned;
    // Owned text must point at our own copy, borrowed text keeps pointing at the caller's.
    m_text = o.m_text.data() == o.m_owned.data() && !o.m_owned.empty() ? std::string_view(m_owned) : o.m_text;
    return *this;
}

std::string FormatArg::ToString(std::string_view format) const {
    switch (m_kind) {
        case Kind::Bool:
            return m_u ? "True" : "False";
        case Kind::Char:
            return std::string(1, static_cast<char>(m_u));
        case Kind::Text:
            return std::string(m_text);
        case Kind::Signed:
            return NumberFormatter::FormatSigned(m_i, m_bits, format);
        case Kind::Unsigned:
            return NumberFormatter::FormatUnsigned(m_u, m_bits, format);
        case Kind::Float:
            // The flag marks a value that came from a float. m_d holds it widened to double, where
            // 0.1f is no longer the double nearest to 0.1, so its origin has to be passed along.
            return NumberFormatter::FormatFloating(m_d, true, format);
        case Kind::Double:
            return NumberFormatter::FormatFloating(m_d, false, format);
    }
    return {};
}

namespace {
void BadFormat(std::string_view format, const char* why) {
    Debug::LogError("Format: " + std::string(why) + " in \"" + std::string(format) + "\"");
}
}  // namespace

// For "{0,-8:F2}" with 2.5 the format is "F2", the alignment -8 and the index 0, so "2.50" is
// written and followed by four spaces.
std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat(format, "unmatched '}'");
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t start = i;
        // The first '}' ends the item, so a numeric format cannot contain one.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            BadFormat(format, "unterminated item");
            out.append(format.substr(start));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        // Moved past the item before it is checked, so that the error branches below can simply
        // continue with the text after it.
        i = close + 1;
        std::string_view spec;
        // The format is cut off before a comma is looked for, because it may hold commas itself:
        // "{0:#,##0}" has no alignment.
        size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        size_t comma = item.find(',');
        bool ok = true;
        // Spaces around the number are dropped, so "{0, 5}" has alignment 5. A minus sign is
        // accepted for the alignment but not for the index.
        auto parseInt = [&](std::string_view s, bool allowSign, int& v) {
            while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
            bool neg = false;
            if (allowSign && !s.empty() && s.front() == '-') {
                neg = true;
                s.remove_prefix(1);
            }
            // At most seven digits keep v at or below 9999999, which fits an int. Empty text
            // fails, which makes "{}" a malformed item.
            if (s.empty() || s.size() > 7) return false;
            v = 0;
            for (char d : s) {
                if (d < '0' || d > '9') return false;
                v = v * 10 + (d - '0');
            }
            if (neg) v = -v;
            return true;
        };
        int index = 0;
        if (comma != std::string_view::npos) {
            ok = parseInt(item.substr(comma + 1), true, alignment);
            item = item.substr(0, comma);
        }
        ok = ok && parseInt(item, false, index);
        if (!ok) {
            BadFormat(format, "malformed item");
            out.append(format.substr(start, close + 1 - start));
            continue;
        }
        if (index < 0 || static_cast<size_t>(index) >= count) {
            BadFormat(format, "argument index out of range");
            out.append(format.substr(start, close + 1 - start));
            continue;
        }
        std::string text = args[index].ToString(spec);
        // A positive alignment pads on the left, a negative one on the right. Text longer than the
        // width is kept whole.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width && alignment > 0) out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && alignment < 0) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace engine
