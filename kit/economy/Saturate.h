#pragma once
// Sums of counts that stop at the limits of their type instead of wrapping around: a balance one
// unit below the 64-bit limit plus ten is the limit, not a large debt.
#include <cstdint>
#include <limits>

namespace VTGameplay::Saturate {

template <class T>
T Add(T a, T b) {
    T out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T Sub(T a, T b) {
    T out;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
T Mul(T a, T b) {
    T out;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A float truncated toward zero into a 64-bit integer; beyond the range (or infinite) the
// nearest limit, NaN 0.
inline int64_t TruncToInt64(double value) {
    if (value != value) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

inline int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace VTGameplay::Saturate
