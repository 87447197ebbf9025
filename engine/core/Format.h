#pragma once
// Text formatting of numbers the way the game's texts are written: composite formats
// ("{0} of {1}", "{0:n0}", "{0,-8:F2}") and standard ("N2", "F1", "D3", "P0", "G", "R", "E", "X") or
// custom ("#,##0", "00", "0.0", "#.##", "0.##", "0.") numeric formats, always with the invariant
// culture: '.' decimal point, ',' thousands separator, groups of three.
//
// Rounding follows the common runtime: standard formats round the exact binary value (ties to
// even); custom formats first take 15 significant digits of a double (7 of a float) and then round
// half away from zero, so 2.5f with "0" gives "3" and 34.5 with "00" gives "35".
// A float prints as the shortest text that reads back as the same float: 0.1f -> "0.1",
// 1e-05f -> "1E-05", 1234567f -> "1234567", 1e+07f -> "1E+07".
//
// Bad format strings never throw: they log an error and the offending item is left as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format: a number, a bool, a character or text.
class FormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text };

    FormatArg(bool v) : m_kind(Kind::Bool) { m_u = v ? 1 : 0; }
    FormatArg(char v) : m_kind(Kind::Char) { m_u = static_cast<unsigned char>(v); }
    FormatArg(float v) : m_kind(Kind::Float) { m_d = v; }
    FormatArg(double v) : m_kind(Kind::Double) { m_d = v; }
    FormatArg(long double v) : m_kind(Kind::Double) { m_d = static_cast<double>(v); }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) : m_kind(Kind::Signed), m_bits(sizeof(T) * 8) {
        m_i = static_cast<int64_t>(v);
    }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : m_kind(Kind::Unsigned), m_bits(sizeof(T) * 8) {
        m_u = static_cast<uint64_t>(v);
    }
    // Enumerations print as their numbers.
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(const char* v) : m_kind(Kind::Text), m_text(v ? v : "") {}
    FormatArg(const std::string& v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(std::string_view v) : m_kind(Kind::Text), m_text(v) {}
    // Any type with a ToString() member (vectors, colours...): the text it gives.
    template <class T,
              std::enable_if_t<std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view>, int> = 0,
              class = decltype(std::declval<const T&>().ToString())>
    FormatArg(const T& v) : m_kind(Kind::Text), m_owned(v.ToString()) {
        m_text = m_owned;
    }
    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o);

    // The value written with a standard or custom numeric format ("" = general). Text and bools
    // ignore the format.
    std::string ToString(std::string_view format = {}) const;
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
    int m_bits = 64;  // width of the integer type, for hexadecimal output of negative numbers
    union {
        int64_t m_i;
        uint64_t m_u = 0;
        double m_d;
    };
    std::string_view m_text;
    std::string m_owned;
};

// Composite formatting over an argument array (what Format below calls).
std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count);

// Composite format: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list, sizeof...(A));
    }
}

// A number (or bool) as text with a standard or custom numeric format; "" is the general format
// (for floats and doubles the shortest text that reads back as the same value).
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
std::string ToString(T value, std::string_view format = {}) {
    return FormatArg(value).ToString(format);
}

}  // namespace engine
