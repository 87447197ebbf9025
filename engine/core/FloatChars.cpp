#include "engine/core/FloatChars.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#if !defined(__ANDROID__)
#include <locale.h>
#endif

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the case-insensitive prefix `word` at p, or 0.
size_t MatchWord(const char* p, const char* last, const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return 0;
    for (size_t i = 0; i < n; ++i)
        if (Lower(p[i]) != word[i]) return 0;
    return n;
}

// What the text at [first, last) holds as far as it is a number.
struct Scan {
    const char* end = nullptr;  // past the number; null when there is none
    bool negative = false;
    bool infinity = false;
    bool nan = false;
    bool nonZeroDigit = false;  // a mantissa digit other than 0 (tells underflow from a real zero)
};

Scan ScanNumber(const char* first, const char* last) {
    Scan s;
    const char* p = first;
    if (p != last && *p == '-') {
        s.negative = true;
        ++p;
    }
    if (size_t n = MatchWord(p, last, "inf")) {
        p += n;
        if (size_t m = MatchWord(p, last, "inity")) p += m;
        s.infinity = true;
        s.end = p;
        return s;
    }
    if (size_t n = MatchWord(p, last, "nan")) {
        p += n;
        // An optional "(chars)" payload, read only when it is closed.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        s.nan = true;
        s.end = p;
        return s;
    }
    bool digits = false;
    while (p != last && IsDigit(*p)) {
        s.nonZeroDigit |= *p != '0';
        digits = true;
        ++p;
    }
    if (p != last && *p == '.') {
        const char* q = p + 1;
        bool fraction = false;
        while (q != last && IsDigit(*q)) {
            s.nonZeroDigit |= *q != '0';
            fraction = true;
            ++q;
        }
        if (digits || fraction) {
            p = q;
            digits = true;
        }
    }
    if (!digits) return s;
    // An exponent counts only when it has digits; "1e" and "1e+" read as "1".
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    s.end = p;
    return s;
}

#if !defined(__ANDROID__)
// The "C" locale, so a program that set another LC_NUMERIC still reads '.' as the point.
locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
#endif

template <class T>
T Strto(const char* text, char** end) {
#if defined(__ANDROID__)
    // Bionic's number conversions always use '.'.
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
#else
    if constexpr (std::is_same_v<T, float>)
        return strtof_l(text, end, CLocale());
    else
        return strtod_l(text, end, CLocale());
#endif
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    Scan s = ScanNumber(first, last);
    if (!s.end) return {first, std::errc::invalid_argument};
    if (s.infinity) {
        value = s.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {s.end, std::errc()};
    }
    if (s.nan) {
        value = s.negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {s.end, std::errc()};
    }
    // strto* wants a terminated text; numbers are short, so the copy rarely leaves the stack.
    size_t n = static_cast<size_t>(s.end - first);
    char small[64];
    std::string large;
    char* text = small;
    if (n >= sizeof small) {
        large.assign(first, n);
        text = large.data();
    } else {
        std::memcpy(small, first, n);
        small[n] = '\0';
    }
    char* end = nullptr;
    T v = Strto<T>(text, &end);
    if (end != text + n) return {first, std::errc::invalid_argument};
    if (std::isinf(v) || (v == 0 && s.nonZeroDigit)) return {s.end, std::errc::result_out_of_range};
    value = v;
    return {s.end, std::errc()};
}

}  // namespace

std::from_chars_result FloatChars::FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result FloatChars::FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace engine
