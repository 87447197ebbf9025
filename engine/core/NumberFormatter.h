#pragma once
// The numeric half of Format.h: a number as decimal digits, then laid out by a standard or custom
// numeric format under the invariant culture.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberFormatter {
public:
    // value = 0.d1 d2 d3 ... x 10^scale, digits without leading or trailing zeros ("" is zero).
    struct Digits {
        bool negative = false;
        bool floating = false;  // from a float or double: keeps the sign of a negative zero
        bool isFloat = false;   // a 32-bit float (7 significant digits for custom formats)
        std::string digits;
        int scale = 0;
    };

    static std::string FormatSigned(int64_t value, int bits, std::string_view format);
    static std::string FormatUnsigned(uint64_t value, int bits, std::string_view format);
    static std::string FormatFloating(double value, bool isFloat, std::string_view format);

    // Shortest digits that read back as the same value (as a float when isFloat).
    static Digits Shortest(double value, bool isFloat);
    // Rounds half away from zero so that `keep` digits remain (keep <= 0 rounds to 0 or 1 unit).
    static void RoundHalfUp(Digits& d, int keep);

private:
    static std::string FormatInteger(bool negative, uint64_t magnitude, uint64_t twosComplement, int bits,
                                     std::string_view format);
    static std::string Standard(char spec, int precision, bool hasPrecision, double value, const Digits* exact,
                                bool isFloat);
    static std::string Custom(std::string_view format, double value, const Digits* exact, bool isFloat);
};

}  // namespace engine
