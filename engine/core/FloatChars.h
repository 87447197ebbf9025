#pragma once
// Text to floating-point number, with the contract of std::from_chars in its general format: no
// leading space or '+', '.' as the decimal point whatever the C locale says, the nearest value
// (correctly rounded), "inf"/"infinity"/"nan" in any case, `ptr` past the longest number read, and
// on a value too large (or a non-zero text that rounds to zero) result_out_of_range with the
// output left as it was. Not every standard library has the floating-point from_chars (the
// Android NDK's does not), so the numbers of scenes, saves and models read through this instead.
#include <charconv>

namespace engine {

class FloatChars {
public:
    static std::from_chars_result FromChars(const char* first, const char* last, double& value);
    static std::from_chars_result FromChars(const char* first, const char* last, float& value);
};

}  // namespace engine
