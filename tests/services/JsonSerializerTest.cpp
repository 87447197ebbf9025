/*
 * Pins the text the JSON writer produces and the value kinds the reader hands back, entirely in
 * memory. Expected output is compared byte for byte, so spacing, exponent form and digit count are
 * part of the saved format. The later tests feed writer output back into the reader, so a change
 * on one side has to be matched on the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "services/JsonSerializer.h"
#include "services/JsonTable.h"

using namespace VTCore::SaveData;

namespace {

// Calls Set in list order, so the order of the braces is the order expected in the serialized
// text.
JsonTable Table(std::initializer_list<std::pair<const char*, JsonValue>> entries) {
    JsonTable t;
    for (auto& [k, v] : entries) t.Set(k, v);
    return t;
}

struct WriteCase {
    const char* name;
    JsonValue value;
    const char* bytes;
};

}  // namespace

TEST(JsonSerializerTest, WriterProducesExactBytes) {
    // Fractional numbers are widened to double and cut to 15 significant digits: 0.1f becomes
    // 0.100000001490116. Exponent form takes over at 1E-05 and at 1E+15, while 64-bit integers
    // keep plain digits at any size. The tie case is 2^-22 = 2.384185791015625E-07, which has 16
    // digits; rounding half to even would end in 562, so the expected 563 fixes the rounding away
    // from zero. Entries are joined by a comma and a space, with no space after the colon.
    const WriteCase cases[] = {
        {"every escape", JsonValue(std::string("q\"b\\s/ \b\f\n\r\t\x01\x1f\x7f~")),
         R"("q\"b\\s/ \b\f\n\r\t\u0001\u001f\u007f~")"},
        {"non-ascii as utf-16 units", JsonValue(std::string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")),
         R"("\u00e9\u20ac\ud83d\ude00")"},
        {"empty string", JsonValue(std::string()), R"("")"},
        {"int", JsonValue(int32_t{-42}), "-42"},
        {"int max", JsonValue(int32_t{2147483647}), "2147483647"},
        {"int min", JsonValue(int32_t{-2147483647 - 1}), "-2147483648"},
        {"float without fraction", JsonValue(2.0f), "2"},
        {"float with fraction", JsonValue(0.5f), "0.5"},
        {"float widened to double", JsonValue(0.1f), "0.100000001490116"},
        {"negative float", JsonValue(-3.25f), "-3.25"},
        {"exact long fraction", JsonValue(123456.789f), "123456.7890625"},
        {"small float", JsonValue(1.5e-5f), "1.49999996210681E-05"},
        {"large float", JsonValue(1e20f), "1.00000002004088E+20"},
        {"float max", JsonValue(3.4028235e38f), "3.40282346638529E+38"},
        {"tie rounds away from zero", JsonValue(std::ldexp(1.0f, -22)), "2.38418579101563E-07"},
        {"1E-05 boundary", JsonValue(0.00001), "1E-05"},
        {"0.0001 stays fixed", JsonValue(0.0001), "0.0001"},
        {"1E+15 boundary", JsonValue(1e15), "1E+15"},
        {"negative zero", JsonValue(-0.0f), "0"},
        {"not a number", JsonValue(std::nanf("")), "null"},
        {"64-bit as text", JsonValue(std::string("9007199254740993")), R"("9007199254740993")"},
        {"64-bit number", JsonValue(int64_t{12345678901}), "12345678901"},
        {"64-bit number past 1E+15 keeps its digits", JsonValue(int64_t{1234567890123456789}), "1234567890123456789"},
        {"true", JsonValue(true), "true"},
        {"false", JsonValue(false), "false"},
        {"null", JsonValue(), "null"},
        {"empty table", JsonValue(JsonTable{}), "{}"},
        {"empty list", JsonValue(JsonList{}), "[]"},
        {"nested",
         JsonValue(Table({{"a", int32_t{1}},
                          {"b", JsonList{int32_t{1}, "x", JsonValue(Table({{"c", nullptr}}))}},
                          {"d", JsonValue(Table({{"e", JsonList{}}}))}})),
         R"({"a":1, "b":[1, "x", {"c":null}], "d":{"e":[]}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonSerializer::Serialize(c.value), c.bytes) << c.name;
}

TEST(JsonSerializerTest, TableKeepsInsertionOrderAndReplacesInPlace) {
    JsonTable t;
    t.Set("z", int32_t{1});
    t.Set("a", int32_t{2});
    // Setting a present key changes its value but keeps its slot, so z stays ahead of a.
    t.Set("z", int32_t{3});
    EXPECT_EQ(JsonSerializer::Serialize(JsonValue(t)), R"({"z":3, "a":2})");
    EXPECT_TRUE(t.Remove("z"));
    // After a removal the new key goes to the end, and Find must still reach it although the
    // entries before it have shifted.
    t.Set("m", int32_t{4});
    EXPECT_EQ(JsonSerializer::Serialize(JsonValue(t)), R"({"a":2, "m":4})");
    EXPECT_EQ(*t.Find("m"), JsonValue(int32_t{4}));
}

// A plain integer token becomes 32-bit when it has at most 11 characters and lies between
// -2147483647 and 2147483647; otherwise it becomes 64-bit. Length counts even when the value is
// small: 1 padded to 11 characters is 32-bit, padded to 12 it is 64-bit. The smallest 32-bit
// integer also lands on the 64-bit side, so typed getters have to cope with that. A point or an
// exponent makes the token a float, and 1e-50 underflows to zero instead of failing.
TEST(JsonSerializerTest, ReaderPicksNumberKindByTokenLength) {
    struct Case {
        const char* token;
        JsonValue expected;
    } cases[] = {
        {"123456789", JsonValue(int32_t{123456789})},
        {"-12345678", JsonValue(int32_t{-12345678})},
        {"1234567890", JsonValue(int32_t{1234567890})},
        {"2147483647", JsonValue(int32_t{2147483647})},
        {"2147483648", JsonValue(int64_t{2147483648})},
        {"-2147483647", JsonValue(int32_t{-2147483647})},
        {"-2147483648", JsonValue(int64_t{-2147483648LL})},
        {"00000000001", JsonValue(int32_t{1})},
        {"000000000001", JsonValue(int64_t{1})},
        {"123456789012", JsonValue(int64_t{123456789012})},
        {"2", JsonValue(int32_t{2})},
        {"2.0", JsonValue(2.0f)},
        {"0.100000001490116", JsonValue(0.1f)},
        {"-1.5", JsonValue(-1.5f)},
        {"1.49999996210681E-05", JsonValue(1.5e-5f)},
        {"1E+15", JsonValue(1e15f)},
        {"1e-50", JsonValue(0.0f)},
    };
    for (const auto& c : cases) {
        JsonValue v;
        ASSERT_TRUE(JsonSerializer::Deserialize(c.token, v)) << c.token;
        EXPECT_EQ(v, c.expected) << c.token;
    }
}

TEST(JsonSerializerTest, ReaderRefusesTextThatIsNotOneValue) {
    // Numbers out of range are refused too: twenty nines do not fit 64 bits and are not turned
    // into a float, and 1e999 has no finite value. Text left over after a complete value, as in
    // "[1] x", also fails the whole read.
    const char* cases[] = {
        "",
        "{",
        "{\"a\":}",
        "{\"a\" 1}",
        "[1, 2",
        "{a:1}",
        "\"open",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "1-2",
        "1.2.3",
        "--1",
        "-",
        "+7",
        "99999999999999999999",
        "1e999",
        "tru",
        "nul",
        "[1] x",
        "{\"a\":1,}",
    };
    for (const char* text : cases) {
        // Starting from 5 shows that a failed read resets the target to null and does not leave
        // the old value behind.
        JsonValue v(int32_t{5});
        std::string error;
        EXPECT_FALSE(JsonSerializer::Deserialize(text, v, &error)) << text;
        EXPECT_TRUE(v.isNull()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Nesting deep enough to exhaust the stack of a naive reader.
    std::string deep(100000, '[');
    // This input is refused for its missing brackets in any case; what matters is that the call
    // returns at all.
    JsonValue v;
    EXPECT_FALSE(JsonSerializer::Deserialize(deep, v));
}

TEST(JsonSerializerTest, ReaderDecodesEscapesAndWhitespaceAndRoundTrips) {
    JsonValue v;
    ASSERT_TRUE(JsonSerializer::Deserialize(
        " {\t\"k\\/\\u00E9\\ud83d\\ude00\" :\r\n[true, false,null, \"\\\"\\\\\\b\\f\\n\\r\\t\"] } ", v));
    ASSERT_TRUE(v.isTable());
    const JsonValue* list = v.asTable().Find("k/\xC3\xA9\xF0\x9F\x98\x80");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, JsonValue(JsonList{true, false, nullptr, "\"\\\b\f\n\r\t"}));

    // The floats here have fractions on purpose: 2.0f would be written as "2" and read back as an
    // integer. Fifteen digits are enough to restore 0.1f exactly.
    JsonValue original(Table({{"s", "line\nnext \xE2\x82\xAC"},
                              {"i", int32_t{-7}},
                              {"f", 0.1f},
                              {"l", JsonList{int32_t{1}, JsonValue(Table({{"x", 2.5f}}))}}}));
    JsonValue back;
    ASSERT_TRUE(JsonSerializer::Deserialize(JsonSerializer::Serialize(original), back));
    EXPECT_EQ(back, original);
}

// Raw bytes that are not UTF-8 in a hand-edited table read as U+FFFD, the way the writer writes
// them: what a load gives is what the next save writes, and a second trip changes nothing.
TEST(JsonSerializerTest, RawBytesThatAreNotUtf8ReadAsTheWriterWritesThem) {
    // 0xFF can't start a character and becomes one U+FFFD. The overlong pair 0xC0 0xAF is replaced
    // byte by byte, which gives two.
    const std::string text = "{\"k\xFF\":\"v\xC0\xAF\", \"ok\":\"\xE2\x82\xAC\"}";
    JsonValue v;
    ASSERT_TRUE(JsonSerializer::Deserialize(text, v));
    const JsonValue* value = v.asTable().Find("k\xEF\xBF\xBD");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, JsonValue("v\xEF\xBF\xBD\xEF\xBF\xBD"));
    EXPECT_EQ(*v.asTable().Find("ok"), JsonValue("\xE2\x82\xAC"));
    const std::string written = JsonSerializer::Serialize(v);
    EXPECT_EQ(written, "{\"k\\ufffd\":\"v\\ufffd\\ufffd\", \"ok\":\"\\u20ac\"}");
    JsonValue back;
    ASSERT_TRUE(JsonSerializer::Deserialize(written, back));
    // Compares text with text, since the promise is that a load followed by a save leaves the
    // entry unchanged.
    EXPECT_EQ(JsonSerializer::Serialize(back), written);
}
