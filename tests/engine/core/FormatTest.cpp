/*
 * Pins down the text produced by Format and ToString, with tables of calls and expected strings
 * run through one checker. Format handles the braces, argument indexes and alignment, and the part
 * after the colon follows the same pattern language that ToString takes directly. The tables
 * separate single-letter standard formats, digit-picture custom formats and the default shortest
 * form, because they differ in rounding and in when they switch to an exponent. The last test
 * covers malformed input, which is logged and does not stop the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

using namespace engine;

namespace {

// The formatted result is stored by value, so the table owns its text until Check compares it.
struct Case {
    std::string got;
    const char* want;
    int line;
};

// A macro, because __LINE__ has to expand where the row is written; in a function each row would
// report the same line.
#define CASE(expr, want) \
    Case { (expr), (want), __LINE__ }

void Check(const std::vector<Case>& cases) {
    // EXPECT lets the loop go on after a mismatch, so one run lists all the wrong rows.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << "case at line " << c.line;
}

}  // namespace

// Doubled braces are literal, so "{{{0}}}" is an open brace, the item, then a close brace.
// Alignment pads after formatting: 3.14159 as F2 is "3.14", filled with four spaces to width 8.
// Positive widths pad on the left and negative ones on the right; text longer than the width is
// kept whole, as with "long" in width 2.
TEST(FormatTest, CompositeItemsAlignmentAndBraces) {
    Check({
        CASE(Format("{0} of {1}", 3, 10), "3 of 10"),
        CASE(Format("{1}{0}{1}", "a", "b"), "bab"),
        CASE(Format("{{{0}}}", 5), "{5}"),
        CASE(Format("{{0}}"), "{0}"),
        CASE(Format("[{0,5}]", 42), "[   42]"),
        CASE(Format("[{0,-5}]", 42), "[42   ]"),
        CASE(Format("[{0,8:F2}]", 3.14159), "[    3.14]"),
        CASE(Format("[{0,2}]", "long"), "[long]"),
        CASE(Format("${0}", "1,234"), "$1,234"),
        CASE(Format("{0}s", 2.5f), "2.5s"),
        CASE(Format("{0}pts", 120), "120pts"),
        CASE(Format("{0}: {1}", "Screen Width", 1280), "Screen Width: 1280"),
        CASE(Format("{0} Channel ({1})", "Music", 1), "Music Channel (1)"),
        CASE(Format("{0:0.0} ms ({1:0.} fps)", 16.666666f, 59.9f), "16.7 ms (60 fps)"),
        CASE(Format("[{0:00}:{1:00}]", 2, 5), "[02:05]"),
        CASE(Format("{0} {1}", true, false), "True False"),
        CASE(Format("{0}", 'x'), "x"),
    });
}

// Exact ties go to the even digit here: 2.25 as F1 gives 2.2 and 0.5 as F0 gives 0. Hex of a
// negative number shows the two's complement at the argument's own width, so -1 has eight F digits
// as int and sixteen as int64_t. The int64_t minimum is included because its magnitude doesn't fit
// in int64_t.
TEST(FormatTest, StandardNumericFormats) {
    Check({
        CASE(Format("{0:n0}", int64_t{1234567}), "1,234,567"),
        CASE(Format("{0:n0}", int64_t{-1234567}), "-1,234,567"),
        CASE(Format("{0:n0}", 999), "999"),
        CASE(Format("{0:n0}", 0), "0"),
        CASE(Format("{0:N0}", 1234.5), "1,234"),  // exact tie rounds to even
        CASE(Format("{0:N0}", 1235.5), "1,236"),
        CASE(Format("{0:N2}", 1234.5678), "1,234.57"),
        CASE(Format("{0:N}", 1234), "1,234.00"),
        CASE(Format("{0:F1}", 2.25), "2.2"),
        CASE(Format("{0:F1}", 2.35), "2.4"),  // 2.35 is stored a little above the tie
        CASE(Format("{0:F2}", 5), "5.00"),
        CASE(Format("{0:F}", 0.125f), "0.12"),
        CASE(Format("{0:F0}", 0.5), "0"),
        CASE(Format("{0:F3}", 0.1f), "0.100"),
        CASE(Format("{0:D3}", 7), "007"),
        CASE(Format("{0:D3}", -7), "-007"),
        CASE(Format("{0:D}", 1234), "1234"),
        CASE(Format("{0:P0}", 0.5), "50 %"),
        CASE(Format("{0:P1}", 0.1234), "12.3 %"),
        CASE(Format("{0:P}", 1), "100.00 %"),
        CASE(Format("{0:E2}", 1234.5678), "1.23E+003"),
        CASE(Format("{0:e}", -0.000123), "-1.230000e-004"),
        CASE(Format("{0:G2}", 1234.5678), "1.2E+03"),
        CASE(Format("{0:G3}", 0.000123456), "0.000123"),
        CASE(Format("{0:X}", 255), "FF"),
        CASE(Format("{0:x4}", 255), "00ff"),
        CASE(Format("{0:X}", -1), "FFFFFFFF"),
        CASE(Format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF"),
        CASE(ToString(int64_t{9000000000}, "N0"), "9,000,000,000"),
        CASE(ToString(std::numeric_limits<int64_t>::min(), "N0"), "-9,223,372,036,854,775,808"),
        CASE(ToString(uint32_t{4000000000u}, "#,##0"), "4,000,000,000"),
    });
}

// Unlike the standard formats, 2.5 with "0" gives 3. Each comma after the last digit place divides
// by 1000, so "0,," turns 1234567890 into 1234.56789 and then 1235. With three sections the choice
// also depends on the rounded result: -0.001 rounds to 0.00 and takes the zero section. The
// negative section supplies its own marking, so -1.5 prints as (1.50) with no minus sign.
TEST(FormatTest, CustomNumericFormats) {
    Check({
        CASE(ToString(1234567, "#,##0"), "1,234,567"),
        CASE(ToString(0, "#,##0"), "0"),
        CASE(ToString(-1234, "#,##0"), "-1,234"),
        CASE(ToString(7200.0f / 60.0f * 12.5f, "#,##0"), "1,500"),
        CASE(ToString(1499.5f, "#,##0"), "1,500"),  // custom formats round half away from zero
        CASE(ToString(5, "00"), "05"),
        CASE(ToString(125, "00"), "125"),
        CASE(ToString(34.5, "00"), "35"),
        CASE(ToString(2.5f, "0"), "3"),
        CASE(ToString(16.666668f, "0.0"), "16.7"),
        CASE(ToString(3, "0.0"), "3.0"),
        CASE(ToString(59.9f, "0."), "60"),
        CASE(ToString(1.5f, "#.##"), "1.5"),
        CASE(ToString(60.0f, "#.##"), "60"),
        CASE(ToString(0.0f, "#.##"), ""),
        CASE(ToString(0.005, "#.##"), ".01"),
        CASE(ToString(2.0, "0.##"), "2"),
        CASE(ToString(2.345, "0.##"), "2.35"),
        CASE(ToString(0.4, "0.##"), "0.4"),
        CASE(ToString(1234.5, "#,##0.00"), "1,234.50"),
        CASE(ToString(-0.5, "#,##0.00"), "-0.50"),
        CASE(ToString(999.999, "#,##0.00"), "1,000.00"),
        CASE(ToString(5.5, "00.00"), "05.50"),
        CASE(ToString(0.25, "0%"), "25%"),
        CASE(ToString(1234567890, "0,,"), "1235"),
        CASE(ToString(1234567, "#,##0,"), "1,235"),
        CASE(ToString(5, "0 'pts'"), "5 pts"),
        CASE(ToString(5, "\\#0"), "#5"),
        CASE(ToString(int64_t{1234567890}, "(###) ###-####"), "(123) 456-7890"),
        CASE(ToString(-1.5, "0.00;(0.00);zero"), "(1.50)"),
        CASE(ToString(0.0, "0.00;(0.00);zero"), "zero"),
        CASE(ToString(-0.001, "0.00;(0.00);zero"), "zero"),
        CASE(ToString(12.5, ".##"), "12.5"),
    });
}

// Size alone doesn't decide the exponent form: 1e7f turns into 1E+07, while 12345678.0f needs all
// eight digits and stays plain. Floats must be shortened as floats, since 0.1f widened to double
// prints as 0.10000000149011612.
TEST(FormatTest, GeneralFormatOfFloatsAndDoublesIsShortestRoundTrip) {
    Check({
        CASE(ToString(1.5f), "1.5"),
        CASE(ToString(0.1f), "0.1"),
        CASE(ToString(1e-05f), "1E-05"),
        CASE(ToString(0.0001f), "0.0001"),
        CASE(ToString(1234567.0f), "1234567"),
        CASE(ToString(12345678.0f), "12345678"),
        CASE(ToString(1e7f), "1E+07"),
        CASE(ToString(100.0f), "100"),
        CASE(ToString(1.0f / 3.0f), "0.33333334"),
        CASE(ToString(-2.75f), "-2.75"),
        CASE(ToString(-0.0f), "-0"),
        CASE(ToString(std::numeric_limits<float>::max()), "3.4028235E+38"),
        CASE(ToString(std::nanf("")), "NaN"),
        CASE(ToString(-std::numeric_limits<float>::infinity()), "-Infinity"),
        CASE(ToString(0.1), "0.1"),
        CASE(ToString(1.0 / 3.0), "0.3333333333333333"),
        CASE(ToString(1e14), "100000000000000"),
        CASE(ToString(1e15), "1E+15"),
        CASE(ToString(123456789012345680.0), "1.2345678901234568E+17"),
        CASE(ToString(2.0, "R"), "2"),
        CASE(ToString(static_cast<double>(0.1f), "R"), "0.10000000149011612"),
        CASE(ToString(int64_t{-42}), "-42"),
    });
}

TEST(FormatTest, BadFormatsLogAnErrorAndKeepTheText) {
    LogCapture log;
    EXPECT_EQ(Format("{0", 1), "{0");
    EXPECT_EQ(Format("a {1} b", 1), "a {1} b");
    EXPECT_EQ(Format("x}y"), "x}y");
    EXPECT_EQ(Format("{a}", 1), "{a}");
    // D does not apply to a fractional value, so the result falls back to the default form.
    EXPECT_EQ(ToString(1.5f, "D2"), "1.5");
    // Five bad calls give exactly one error each.
    EXPECT_EQ(log.Count(LogType::Error), 5);
}
