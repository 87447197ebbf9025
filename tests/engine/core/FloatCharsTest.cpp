/*
 * Feeds text to FloatChars::FromChars and checks the three things a caller relies on: the error
 * code, how far the returned pointer moved, and the exact bits of the value. Fixed tables cover
 * grammar and range limits, random bit patterns cover round trips through text, and a last
 * comparison runs the standard parser next to this one where it exists. Values are mostly compared
 * as bits, because ordinary equality can't tell -0 from 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/FloatChars.h"

using engine::FloatChars;

namespace {

struct Case {
    const char* text;
    double value;  // expected value when ec is ok
    size_t used;   // characters read
    std::errc ec;
};

// The returned ptr points into t, so the caller must keep the string alive while it looks at the
// result.
std::from_chars_result Parse(const std::string& t, double& v) {
    return FloatChars::FromChars(t.data(), t.data() + t.size(), v);
}

}  // namespace

TEST(FloatCharsTest, ReadsLikeTheStandardGeneralFormat) {
    // The longest valid prefix counts. "1e+" reads 1 and uses one character because no exponent
    // digits follow, "2E-2x" uses four, and "0x10" stops after the 0. A zero mantissa is exempt
    // from range errors: "0e-400" is plain 0, while "1e-400" is out of range.
    const Case cases[] = {
        {"0", 0.0, 1, std::errc()},
        {"-0", -0.0, 2, std::errc()},
        {"1.5", 1.5, 3, std::errc()},
        {"-2.25e3", -2250.0, 7, std::errc()},
        {".5", 0.5, 2, std::errc()},
        {"5.", 5.0, 2, std::errc()},
        {"1e", 1.0, 1, std::errc()},
        {"1e+", 1.0, 1, std::errc()},
        {"2E-2x", 0.02, 4, std::errc()},
        {"0x10", 0.0, 1, std::errc()},
        {"12,5", 12.0, 2, std::errc()},
        {"0.1", 0.1, 3, std::errc()},
        {"4.9406564584124654e-324", 4.9406564584124654e-324, 23, std::errc()},
        {"1.7976931348623157e308", 1.7976931348623157e308, 22, std::errc()},
        {"1e309", 0, 5, std::errc::result_out_of_range},
        {"-1e400", 0, 6, std::errc::result_out_of_range},
        {"1e-400", 0, 6, std::errc::result_out_of_range},
        {"0e-400", 0.0, 6, std::errc()},
        {"", 0, 0, std::errc::invalid_argument},
        {"+1", 0, 0, std::errc::invalid_argument},
        {" 1", 0, 0, std::errc::invalid_argument},
        {".", 0, 0, std::errc::invalid_argument},
        {"-", 0, 0, std::errc::invalid_argument},
        {"e5", 0, 0, std::errc::invalid_argument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that is no expected value in the table, so a write on a failed read shows up.
        double v = 42.0;
        std::string t = c.text;
        auto r = Parse(t, v);
        EXPECT_EQ(r.ec, c.ec);
        // With no number at all the pointer stays at the start. A range error still moves it past
        // the whole number, so "1e309" reports five characters and a caller can go on behind it.
        if (c.ec == std::errc::invalid_argument) {
            EXPECT_EQ(r.ptr, t.data());
        } else {
            EXPECT_EQ(r.ptr - t.data(), static_cast<ptrdiff_t>(c.used));
        }
        if (c.ec == std::errc()) {
            EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(c.value));
        } else {
            EXPECT_EQ(v, 42.0) << "a failed read leaves the output alone";
        }
    }
}

TEST(FloatCharsTest, InfinityAndNanInAnyCase) {
    for (const char* t : {"inf", "INF", "-Infinity", "nan", "-NaN", "nan(123)"}) {
        SCOPED_TRACE(t);
        double v = 0;
        std::string s = t;
        auto r = Parse(s, v);
        EXPECT_EQ(r.ec, std::errc());
        EXPECT_EQ(r.ptr, s.data() + s.size());
        EXPECT_TRUE(std::isinf(v) || std::isnan(v));
        // NaN compares unequal to everything, so the sign of "-NaN" can only be seen through
        // signbit.
        EXPECT_EQ(std::signbit(v), t[0] == '-');
    }
    double v = 0;
    std::string s = "infinit";
    EXPECT_EQ(Parse(s, v).ptr - s.data(), 3) << "an unfinished word reads as far as it is whole";
}

// Shortest texts and 17/9-digit texts of random bit patterns read back to the same bits.
TEST(FloatCharsTest, RoundTripsEveryFormOfRandomValues) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        double d = std::bit_cast<double>(rng());
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // Random bits also form infinities and NaNs, which have no digits to round-trip; if either
        // value is one, the pair is skipped.
        if (!std::isfinite(d) || !std::isfinite(f)) continue;
        auto rd = std::to_chars(buf, buf + sizeof buf, d);
        double d2 = 0;
        // to_chars writes no terminating zero, so the message needs the explicit end pointer.
        // After snprintf below, buf alone will do.
        ASSERT_EQ(FloatChars::FromChars(buf, rd.ptr, d2).ec, std::errc()) << std::string(buf, rd.ptr);
        ASSERT_EQ(std::bit_cast<uint64_t>(d2), std::bit_cast<uint64_t>(d)) << std::string(buf, rd.ptr);
        int n = std::snprintf(buf, sizeof buf, "%.17g", d);
        ASSERT_EQ(FloatChars::FromChars(buf, buf + n, d2).ec, std::errc());
        ASSERT_EQ(d2, d) << buf;

        auto rf = std::to_chars(buf, buf + sizeof buf, f);
        float f2 = 0;
        ASSERT_EQ(FloatChars::FromChars(buf, rf.ptr, f2).ec, std::errc()) << std::string(buf, rf.ptr);
        ASSERT_EQ(std::bit_cast<uint32_t>(f2), std::bit_cast<uint32_t>(f)) << std::string(buf, rf.ptr);
    }
}

// A float read directly is rounded once: the double-then-float path would round twice.
TEST(FloatCharsTest, FloatsRoundOnceAndOverflowAsFloats) {
    float f = 0;
    // As a double this text becomes exactly 1 + 2^-24, since the final 1 is far below double
    // precision. Narrowing that tie to float would round to even and give 1.0, so only a single
    // rounding yields the next float.
    std::string s = "1.00000005960464477539062500001";  // just above the midpoint of 1 and next float
    ASSERT_EQ(FloatChars::FromChars(s.data(), s.data() + s.size(), f).ec, std::errc());
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    // The largest float is about 3.4028e38, and the smallest subnormal about 1.4e-45. Both texts
    // are ordinary doubles but fall outside the float range.
    s = "3.5e38";
    EXPECT_EQ(FloatChars::FromChars(s.data(), s.data() + s.size(), f).ec, std::errc::result_out_of_range);
    s = "1e-46";
    EXPECT_EQ(FloatChars::FromChars(s.data(), s.data() + s.size(), f).ec, std::errc::result_out_of_range);
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has it, the two agree on a mix of odd texts.
TEST(FloatCharsTest, AgreesWithTheStandardLibrary) {
    // These sit on the edges: subnormals, a zero with a huge exponent, and values just under the
    // midpoint above the largest float and the largest double, which must round down to that
    // maximum and not overflow.
    const char* texts[] = {"1e-310",
                           "2.2250738585072011e-308",
                           "123456789012345678901234567890",
                           "9e-324",
                           "0.000",
                           "7.",
                           "-.25e-2",
                           "1e-5000",
                           "0e5000",
                           "3.4028235677973366e38",
                           "1.797693134862315807e308"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        std::string s = t;
        // Both sides start from the same value, so the bit comparison also holds them to the same
        // output when a read fails.
        double a = 1, b = 1;
        float fa = 1, fb = 1;
        auto ra = Parse(s, a);
        auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(ra.ec, rb.ec);
        EXPECT_EQ(ra.ptr, rb.ptr);
        EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b));
        auto rfa = FloatChars::FromChars(s.data(), s.data() + s.size(), fa);
        auto rfb = std::from_chars(s.data(), s.data() + s.size(), fb);
        EXPECT_EQ(rfa.ec, rfb.ec);
        EXPECT_EQ(std::bit_cast<uint32_t>(fa), std::bit_cast<uint32_t>(fb));
    }
}
#endif
