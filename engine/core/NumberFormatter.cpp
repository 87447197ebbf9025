/*
 * Formats integers and floating-point values from standard specifiers such as "F2" or custom
 * patterns such as "#,##0.00". A number is first reduced to Digits, decimal digits without outer
 * zeros plus a scale, and the text is then laid out from those digits. ParseStandard decides the
 * route: Standard handles a letter with optional precision, Custom handles the rest by splitting
 * the pattern into sections, scaling, rounding and laying out. Integers travel as an exact Digits
 * pointer, and a null pointer there means the double is the source. Rounding must come before
 * layout, as the append helpers only copy digits.
 */
#include "engine/core/NumberFormatter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

using Digits = NumberFormatter::Digits;

// Beyond this many decimals every double is exact; keeps the print buffers bounded.
constexpr int kMaxPrecision = 100;

// Digits stand for 0.DIGITS times ten to the scale, so removing zeros at the end leaves the value
// unchanged. Zero has one form, no digits and scale 0, and the rest of the code tests for it with
// digits.empty().
void StripTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// "123.4500" -> digits "12345", scale 3.
Digits FromPlain(const char* text) {
    Digits d;
    int intLen = 0;
    bool afterPoint = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (*p >= '0' && *p <= '9') {
            if (!afterPoint) ++intLen;
            d.digits += *p;
        }
    }
    // The scale counts the digits before the point, and each leading zero removed lowers it by
    // one. "0.05" starts as "005" with scale 1 and ends as "5" with scale -1.
    d.scale = intLen;
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    StripTrailingZeros(d);
    return d;
}

// "1.2345e+05" -> digits "12345", scale 6.
Digits FromScientific(const char* text) {
    Digits d;
    const char* p = text;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int exponent = (*p == 'e' || *p == 'E') ? std::atoi(p + 1) : 0;
    // One digit stands before the point in this notation, so the scale is one more than the
    // exponent.
    d.scale = exponent + 1;
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    StripTrailingZeros(d);
    return d;
}

// Exact binary value rounded (ties to even) to `decimals` places.
Digits FixedDigits(double value, int decimals) {
    char buf[kMaxPrecision + 340];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, kMaxPrecision), std::fabs(value));
    return FromPlain(buf);
}

// Exact binary value rounded (ties to even) to `count` significant digits.
Digits SignificantDigits(double value, int count) {
    char buf[kMaxPrecision + 40];
    // "%e" prints one digit ahead of the point, so the precision passed is one less than the
    // count.
    std::snprintf(buf, sizeof buf, "%.*e", std::clamp(count, 1, kMaxPrecision) - 1, std::fabs(value));
    return FromScientific(buf);
}

// Trailing zeros move into the scale: 1200 becomes "12" with scale 4.
Digits IntegerDigits(uint64_t magnitude) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    *r.ptr = '\0';
    return FromPlain(buf);
}

// Positions outside the stored digits read as '0'. This brings back stripped trailing zeros, and
// also the zeros after the point in small numbers, which have negative indices.
char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

void AppendInteger(std::string& out, const Digits& d, bool group) {
    if (d.scale <= 0) {
        out += '0';
        return;
    }
    // p is the power of ten of the digit being written, so a comma follows the digits at 6, 3 and
    // so on: 1234567 gives 1,234,567.
    for (int p = d.scale - 1; p >= 0; --p) {
        out += DigitAt(d, d.scale - 1 - p);
        if (group && p > 0 && p % 3 == 0) out += ',';
    }
}

void AppendFraction(std::string& out, const Digits& d, int decimals) {
    if (decimals <= 0) return;
    out += '.';
    // For 0.05, digits "5" and scale -1, index -1 gives '0' and index 0 gives '5'. Digits beyond
    // decimals are cut, not rounded.
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.scale + i);
}

// minDigits pads the exponent with zeros: 5 becomes +05 with two digits and +005 with three.
// Longer exponents are kept whole.
void AppendExponent(std::string& out, char e, int exponent, int minDigits) {
    out += e;
    out += exponent < 0 ? '-' : '+';
    std::string n = std::to_string(std::abs(exponent));
    if (static_cast<int>(n.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - n.size(), '0');
    out += n;
}

// A floating zero keeps its minus, as in "-0", while an integer zero has none.
bool ShowsSign(const Digits& d) { return d.negative && (d.floating || !d.digits.empty()); }

// "G": fixed notation unless the exponent is out of range for the significant digits.
std::string General(const Digits& d, int maxDigits, char e) {
    std::string out;
    if (ShowsSign(d)) out += '-';
    if (d.digits.empty()) return out + "0";
    int len = static_cast<int>(d.digits.size());
    // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes 1E-05. Integer callers
    // without a precision pass a huge maxDigits, so their values never switch to an exponent.
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (len > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        AppendExponent(out, e, d.scale - 1, 2);
        return out;
    }
    AppendInteger(out, d, false);
    // Digits remain past the point. A negative scale starts the loop at negative indices, which
    // supply the zeros after the point.
    if (len > d.scale) {
        out += '.';
        for (int i = d.scale; i < len; ++i) out += DigitAt(d, i);
    }
    return out;
}

// Returns false for whatever is not one ASCII letter followed by digits alone, and callers then
// treat the text as a custom pattern. An empty format counts as 'G' without precision.
bool ParseStandard(std::string_view f, char& spec, int& precision, bool& hasPrecision) {
    if (f.empty()) {
        spec = 'G';
        precision = 0;
        hasPrecision = false;
        return true;
    }
    // The length limit leaves at most nine precision digits, which atoi can hold in an int.
    if (!((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z')) || f.size() > 10) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i] < '0' || f[i] > '9') return false;
    spec = f[0];
    hasPrecision = f.size() > 1;
    precision = hasPrecision ? std::atoi(std::string(f.substr(1)).c_str()) : 0;
    return true;
}

// What a custom format section asks for.
struct Section {
    // A view into the caller's format string, which must outlive the section.
    std::string_view text;
    int intPlaceholders = 0;  // '0' and '#' before the decimal point
    int firstZeroInt = -1;    // index among them of the leftmost '0'
    int fracPlaceholders = 0;
    int lastZeroFrac = 0;  // fraction digits always shown (up to the rightmost '0')
    // Set when a comma stands between integer placeholders; thousands are then separated.
    bool grouping = false;
    int scaleAdjust = 0;  // powers of ten: +2 per '%', +3 per per-mille sign, -3 per scaling comma
};

// First pass over a section: it counts placeholders and collects scaling, because LayoutCustom
// must know the totals before it can write the first digit. Both passes have to skip quotes and
// escapes alike, or their counts would disagree.
Section ParseSection(std::string_view s) {
    Section sec;
    sec.text = s;
    bool inFrac = false;
    int commaPos = -1;  // placeholder count where the last run of commas stood
    int commaCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            size_t j = s.find(c, i + 1);
            // An unclosed quote runs to the end of the section.
            i = j == std::string_view::npos ? s.size() : j;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (!inFrac) {
                if (c == '0' && sec.firstZeroInt < 0) sec.firstZeroInt = sec.intPlaceholders;
                ++sec.intPlaceholders;
            } else {
                ++sec.fracPlaceholders;
                if (c == '0') sec.lastZeroFrac = sec.fracPlaceholders;
            }
        } else if (c == '.') {
            inFrac = true;
        } else if (c == ',') {
            if (sec.intPlaceholders > 0 && !inFrac) {
                // Commas with no placeholder between them belong to one run. A new run shows that
                // the earlier one was followed by placeholders, so the earlier one meant grouping.
                if (commaPos >= 0 && commaPos == sec.intPlaceholders) {
                    ++commaCount;
                } else {
                    if (commaPos >= 0) sec.grouping = true;
                    commaPos = sec.intPlaceholders;
                    commaCount = 1;
                }
            }
        } else if (c == '%') {
            // The sign itself is still printed by the layout pass; only its effect on the value is
            // recorded here.
            sec.scaleAdjust += 2;
        } else if (s.compare(i, 3, "\xE2\x80\xB0") == 0) {
            sec.scaleAdjust += 3;
            // The sign takes three bytes in UTF-8, and the loop steps over the third.
            i += 2;
        }
    }
    if (commaPos >= 0) {
        // Commas right before the point (or the end) divide by a thousand each; elsewhere they group.
        if (commaPos == sec.intPlaceholders)
            sec.scaleAdjust -= 3 * commaCount;
        else
            sec.grouping = true;
    }
    return sec;
}

// At most three sections (positive; negative; zero), kept on the stack.
struct Sections {
    std::string_view part[3];
    size_t count = 0;
    size_t size() const { return count; }
    const std::string_view& operator[](size_t i) const { return part[i]; }
    // Has no bounds check; SplitSections keeps to three by stopping at the second separator.
    void push_back(std::string_view v) { part[count++] = v; }
};

// Semicolons inside quotes or after a backslash do not separate. The result has at least one
// section, even for an empty pattern, so Custom may index the first without a check.
Sections SplitSections(std::string_view f) {
    Sections out;
    size_t start = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\'' || c == '"') {
            size_t j = f.find(c, i + 1);
            i = j == std::string_view::npos ? f.size() : j;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
            // The third section takes all the remaining text.
            if (out.size() == 2) break;
        }
    }
    out.push_back(f.substr(std::min(start, f.size())));
    return out;
}

// Second pass: walks the section text and replaces placeholders with digits that Adjust has
// already scaled and rounded. sign asks for a leading minus, which goes ahead of any literal text.
std::string LayoutCustom(const Section& sec, const Digits& d, bool sign) {
    std::string out;
    if (sign) out += '-';
    int intDigits = std::max(d.scale, 0);
    // The leftmost '0' and everything to its right must show: "#00" has it at index 1 of 3, so at
    // least two integer digits appear.
    int minInt = sec.firstZeroInt >= 0 ? sec.intPlaceholders - sec.firstZeroInt : 0;
    int shownInt = std::max(intDigits, minInt);
    int actualFrac = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    // A '#' shows only digits that exist, so 1.5 under "0.0##" prints as 1.5 and 1 prints as 1.0.
    int shownFrac = std::max(actualFrac, sec.lastZeroFrac);
    auto emitInt = [&](int p) {
        out += DigitAt(d, d.scale - 1 - p);
        if (sec.grouping && p > 0 && p % 3 == 0) out += ',';
    };
    int k = 0;
    int f = 0;
    bool inFrac = false;
    const std::string_view s = sec.text;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (!inFrac) {
                    int p = sec.intPlaceholders - 1 - k;
                    // Digits beyond the placeholders all go where the first one stands.
                    if (k == 0)
                        for (int q = shownInt - 1; q > p; --q) emitInt(q);
                    // Skips a '#' that has no digit to show.
                    if (p < shownInt) emitInt(p);
                    ++k;
                } else {
                    ++f;
                    if (f <= shownFrac) out += DigitAt(d, d.scale + f - 1);
                }
                break;
            case '.':
                if (!inFrac) {
                    // Without integer placeholders the whole integer part goes ahead of the point,
                    // so 12.5 under ".0" still prints 12.5. For 0.5 there is none, and the text is
                    // .5.
                    if (sec.intPlaceholders == 0)
                        for (int q = shownInt - 1; q >= 0; --q) emitInt(q);
                    inFrac = true;
                    // The point is dropped when no fraction follows: 5 under "0.##" prints as 5.
                    if (shownFrac > 0) out += '.';
                }
                break;
            // Prints nothing; its effect is already in grouping or scaleAdjust.
            case ',':
                break;
            case '\'':
            case '"': {
                size_t j = s.find(c, i + 1);
                size_t end = j == std::string_view::npos ? s.size() : j;
                out.append(s.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < s.size()) out += s[++i];
                break;
            default:
                out += c;
        }
    }
    return out;
}

void Adjust(Digits& d, const Section& sec) {
    // Zero must keep scale 0, or the layout would take the raised scale for integer digits.
    if (!d.digits.empty()) d.scale += sec.scaleAdjust;
    // Scaling comes first because the kept places count from the moved point: 0.125 under "0.0%"
    // gets scale 2 and keeps three digits, giving 12.5%.
    NumberFormatter::RoundHalfUp(d, d.scale + sec.fracPlaceholders);
}

}  // namespace

// Rounds the decimal digits to the first keep of them, a half going away from zero as the sign is
// stored apart. keep may be zero or negative when the value is smaller than the last shown place.
void NumberFormatter::RoundHalfUp(Digits& d, int keep) {
    int len = static_cast<int>(d.digits.size());
    if (keep >= len) return;
    // The first digit is at least one place below the rounding position, so the value is under a
    // tenth of a unit there and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits.pop_back();
            --i;
        }
        // All kept digits were nines, or none were kept. 9.96 is "996" with scale 1; keeping two
        // leaves "1" with scale 2, which is 10. With keep 0, 0.5 becomes 1 in the same way.
        if (i < 0) {
            d.digits.assign(1, '1');
            d.scale += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    StripTrailingZeros(d);
}

// Fewest digits that read back as the same value. isFloat matters: 0.1f needs just "1" as a float
// but many more digits once widened to double.
NumberFormatter::Digits NumberFormatter::Shortest(double value, bool isFloat) {
    char buf[64];
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf - 1, std::fabs(static_cast<float>(value)),
                                std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *r.ptr = '\0';
    Digits d = FromScientific(buf);
    d.negative = std::signbit(value);
    d.floating = true;
    d.isFloat = isFloat;
    return d;
}

std::string NumberFormatter::FormatSigned(int64_t value, int bits, std::string_view format) {
    bool negative = value < 0;
    // Negating after the conversion to unsigned is well defined for the smallest int64_t too,
    // whose magnitude does not fit a signed value.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(negative, magnitude, static_cast<uint64_t>(value), bits, format);
}

std::string NumberFormatter::FormatUnsigned(uint64_t value, int bits, std::string_view format) {
    return FormatInteger(false, value, value, bits, format);
}

// magnitude serves the decimal forms and twos, the raw bit pattern, the hexadecimal ones. D, X and
// R are settled here and the other letters go to Standard.
std::string NumberFormatter::FormatInteger(bool negative, uint64_t magnitude, uint64_t twos, int bits,
                                           std::string_view format) {
    char spec = 0;
    int precision = 0;
    bool has = false;
    Digits d = IntegerDigits(magnitude);
    d.negative = negative;
    if (!ParseStandard(format, spec, precision, has)) return Custom(format, 0.0, &d, false);
    switch (spec) {
        case 'D':
        case 'd': {
            std::string out = negative ? "-" : "";
            std::string n = std::to_string(magnitude);
            // The precision counts digits without the sign, so -5 under "D3" is -005.
            if (static_cast<int>(n.size()) < precision) out.append(static_cast<size_t>(precision) - n.size(), '0');
            return out + n;
        }
        case 'X':
        case 'x': {
            // Cuts the sign-extended bits to the width of the type: -1 with 8 bits gives FF, not
            // sixteen Fs. Shifting by 64 would be undefined, hence the separate case.
            uint64_t v = bits >= 64 ? twos : (twos & ((uint64_t{1} << bits) - 1));
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
            std::string n(buf, r.ptr);
            if (spec == 'X')
                for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (static_cast<int>(n.size()) < precision) n.insert(0, static_cast<size_t>(precision) - n.size(), '0');
            return n;
        }
        case 'R':
        case 'r':
            return General(d, 1 << 30, 'E');
        default:
            return Standard(spec, precision, has, 0.0, &d, false);
    }
}

std::string NumberFormatter::FormatFloating(double value, bool isFloat, std::string_view format) {
    // NaN and the infinities have no digits to lay out, so they return their words whatever the
    // format asks for.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (isFloat) value = static_cast<float>(value);
    char spec = 0;
    int precision = 0;
    bool has = false;
    if (!ParseStandard(format, spec, precision, has)) return Custom(format, value, nullptr, isFloat);
    return Standard(spec, precision, has, value, nullptr, isFloat);
}

std::string NumberFormatter::Standard(char spec, int precision, bool has, double value, const Digits* exact,
                                      bool isFloat) {
    const bool floating = exact == nullptr;
    const bool negative = floating ? std::signbit(value) : exact->negative;
    // The digit builders used here see only the magnitude, so the sign and kind are put back
    // before ShowsSign is asked.
    auto finish = [&](Digits d) {
        d.negative = negative;
        d.floating = floating;
        return d;
    };
    precision = std::min(precision, kMaxPrecision);
    switch (spec) {
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case 'C':
        case 'c': {
            int decimals = has ? precision : 2;
            // An integer needs no rounding: its fraction digits all read as zero.
            Digits d = finish(floating ? FixedDigits(value, decimals) : *exact);
            bool group = spec != 'F' && spec != 'f';
            std::string body;
            AppendInteger(body, d, group);
            AppendFraction(body, d, decimals);
            // A negative amount is put in parentheses instead of taking a minus.
            if (spec == 'C' || spec == 'c') return ShowsSign(d) ? "(\xC2\xA4" + body + ")" : "\xC2\xA4" + body;
            return (ShowsSign(d) ? "-" : "") + body;
        }
        case 'P':
        case 'p': {
            int decimals = has ? precision : 2;
            // Rounds two places further, because the point then moves two places right: 0.12345
            // under "P1" becomes 0.123 and prints as 12.3 %.
            Digits d = finish(floating ? FixedDigits(value, decimals + 2) : *exact);
            if (!d.digits.empty()) d.scale += 2;
            std::string out = ShowsSign(d) ? "-" : "";
            AppendInteger(out, d, true);
            AppendFraction(out, d, decimals);
            return out + " %";
        }
        case 'E':
        case 'e': {
            int decimals = has ? precision : 6;
            Digits d;
            if (floating) {
                d = finish(SignificantDigits(value, decimals + 1));
            } else {
                d = *exact;
                // 12345 under "E2" keeps three digits and prints 1.23E+004. The copy is rounded,
                // never the caller's digits.
                RoundHalfUp(d, decimals + 1);
            }
            std::string out = ShowsSign(d) ? "-" : "";
            out += DigitAt(d, 0);
            if (decimals > 0) {
                out += '.';
                for (int i = 1; i <= decimals; ++i) out += DigitAt(d, i);
            }
            // Zero has scale 0, which would give exponent -1, so it is set to 0 here.
            AppendExponent(out, spec, d.digits.empty() ? 0 : d.scale - 1, 3);
            return out;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            char e = spec == 'g' ? 'e' : 'E';
            // R ignores a given precision, and G with precision 0 is treated like a bare G.
            bool shortest = spec == 'R' || spec == 'r' || precision == 0;
            if (!floating) {
                Digits d = *exact;
                if (shortest) return General(d, 1 << 30, e);
                RoundHalfUp(d, precision);
                return General(d, precision, e);
            }
            if (shortest) {
                Digits d = Shortest(value, isFloat);
                int len = static_cast<int>(d.digits.size());
                // Taking the larger count keeps values that need more digits in fixed form:
                // 16777216 as a float has eight digits, so it prints whole instead of with an
                // exponent.
                return General(d, std::max(len, isFloat ? 7 : 15), e);
            }
            return General(finish(SignificantDigits(value, precision)), precision, e);
        }
        default:
            // Letters without a case here, such as X on a floating value, are logged and the
            // general form is returned, so the caller still gets usable text.
            Debug::LogError(std::string("Format: '") + spec + "' is not a valid format for this number");
            return floating ? General(Shortest(value, isFloat), isFloat ? 7 : 15, 'E') : General(*exact, 1 << 30, 'E');
    }
}

std::string NumberFormatter::Custom(std::string_view format, double value, const Digits* exact, bool isFloat) {
    Digits base;
    if (exact) {
        base = *exact;
    } else {
        // Custom formats work on 15 significant digits of a double, 7 of a float.
        base = SignificantDigits(value, isFloat ? 7 : 15);
        base.negative = std::signbit(value);
        base.floating = true;
        base.isFloat = isFloat;
    }
    Sections texts = SplitSections(format);
    const int n = static_cast<int>(texts.size());
    // Tests the value before scaling and rounding; one that only rounds to zero is dealt with
    // further down.
    const bool isZero = base.digits.empty();
    int index = 0;
    bool sign = ShowsSign(base);
    if (isZero && n >= 3) {
        index = 2;
        // The negative section supplies its own marks, so -5 under "0;(0)" prints (5). If that
        // section is empty, the first is used and the minus stays.
        sign = false;
    } else if (base.negative && n >= 2 && !texts[1].empty()) {
        index = 1;
        sign = false;
    }
    Section sec = ParseSection(texts[static_cast<size_t>(index)]);
    Digits d = base;
    Adjust(d, sec);
    if (d.digits.empty() && !isZero) {
        // A value that rounds to zero: the zero section, or the first one for a negative section.
        if (n >= 3) {
            index = 2;
            sign = false;
        } else if (index == 1) {
            index = 0;
            sign = false;
        }
        sec = ParseSection(texts[static_cast<size_t>(index)]);
        // Starts again from base, since the new section may have other decimals or scaling. -0.4
        // under "0;(0)" rounds to zero in the second section and prints as 0 from the first.
        d = base;
        Adjust(d, sec);
    }
    // An integer can also be scaled down to zero, as -4 under "0," is, and then loses its minus; a
    // floating value keeps it.
    if (!d.floating && d.digits.empty()) sign = false;
    return LayoutCustom(sec, d, sign);
}

}  // namespace engine
