/*
 * Checks number printing and scanning, using the C library as the measure where both should agree
 * and tables where they part. Printing must equal printf character for character, whatever the
 * process locale. Scanning skips white space, reads the longest valid prefix and clamps overflow
 * to the limits of the type. A failed scan returns false and leaves the output variable alone.
 * Floats written with six decimals are then scanned back to close the circle.
 */
#include "platform/number_format.h"

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

std::string printfText(const char* format, double value) {
    // The longest text is DBL_MAX with six decimals: 309 digits, a point and 6 more, 316
    // characters, so nothing is cut off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Many values sit where the output changes form or rounds. With "%g", 0.0001 stays plain but
// 0.00001 becomes 1e-05, and 999999.5 rounds up to 1e+06. With three decimals 0.0625 is an exact
// tie and gives 0.062, the even digit.
const std::vector<double> printedValues = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    0.1,
    1.0 / 3.0,
    2.5,
    3.5,
    0.0001,
    0.00001,
    0.000012345,
    123456.0,
    1234567.0,
    999999.5,
    1e15,
    1e100,
    -2.5e-300,
    4.9e-324,
    DBL_MAX,
    FLT_MAX,
    -FLT_MAX,
    0.125,
    0.0625,
    1.0005,
    2.0005,
    1e-7,
    123.456789,
    static_cast<double>(0.1f),
    static_cast<double>(1.1f),
    static_cast<double>(16777217.0f),
    static_cast<double>(FLT_MIN),
};

TEST(NumberFormat, PrintsExactlyAsPrintf) {
    for (double value : printedValues) {
        EXPECT_EQ(formatG(value), printfText("%g", value)) << value;
        EXPECT_EQ(formatFixed6(value), printfText("%.6f", value)) << value;
        EXPECT_EQ(formatFixed3(value), printfText("%.3f", value)) << value;
    }
    for (int value : {0, 1, -1, 42, -5, 1000000, INT_MAX, INT_MIN}) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d", value);
        EXPECT_EQ(formatInt(value), buffer);
    }
}

TEST(NumberFormat, FloatsArePrintedWidened) {
    // Widened to double, 0.1f is about 0.1000000015; six digits hide the excess.
    EXPECT_EQ(formatG(0.1f), "0.1");
    EXPECT_EQ(formatFixed6(0.1f), "0.100000");
    EXPECT_EQ(formatG(1.1f), "1.1");
    EXPECT_EQ(formatG(1234567.0f), "1.23457e+06");
    EXPECT_EQ(formatFixed3(2.0005f), "2.000"); // the float is just below 2.0005
    EXPECT_EQ(formatG(FLT_MAX), "3.40282e+38");
}

TEST(NumberFormat, PrintingIgnoresTheProcessLocale) {
    const char* chosen = nullptr;
    // The same locale goes by different names on different systems. setlocale() returns null and
    // changes nothing when a name is unknown.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    std::string g = formatG(1.5);
    std::string fixed = formatFixed6(1.5);
    float read = 0;
    bool ok = scanFloat("2.25", read);
    // The results are collected first and the locale is put back before the checks, so the comma
    // locale does not carry over into later tests.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(g, "1.5");
    EXPECT_EQ(fixed, "1.500000");
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, 2.25f);
}

TEST(NumberFormat, ScanIntTable) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Scanning stops at the first character that does not fit, so "0x10" reads 0 and "3.9" reads
    // 3. One past either limit clamps. The thirty-digit "12" with leading zeros shows that
    // overflow cannot be judged by the number of digits.
    const Case cases[] = {
        {"12", true, 12},
        {"-5", true, -5},
        {"+7", true, 7},
        {"  \t\r\n\v\f42", true, 42},
        {"12abc", true, 12},
        {"007", true, 7},
        {"0x10", true, 0},
        {"3.9", true, 3},
        {"-0", true, 0},
        {"2147483647", true, INT_MAX},
        {"2147483648", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"-2147483649", true, INT_MIN},
        {"99999999999999999999999999999", true, INT_MAX},
        {"-99999999999999999999999999999", true, INT_MIN},
        {"000000000000000000000000000012", true, 12},
        {"x5", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"- 5", false, 0},
        {"+-5", false, 0},
    };
    for (const Case& c : cases) {
        // The odd start value reveals a failed scan that writes to its output.
        int value = -12345;
        EXPECT_EQ(scanInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -12345) << '"' << c.text << '"';
    }
}

TEST(NumberFormat, ScanIntReadsOnlyTheView) {
    std::string text = "123456";
    int value = 0;
    // The view ends after "123" but "456" follows in memory with no terminator between, so a
    // parser that relies on a null byte would return 123456.
    ASSERT_TRUE(scanInt(std::string_view(text).substr(0, 3), value));
    EXPECT_EQ(value, 123);
}

TEST(NumberFormat, ScanFloatTable) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // An exponent without digits is dropped, so "1e+" reads 1. The 39-digit number lies halfway
    // between FLT_MAX and 2^128, where rounding to even would give infinity; it clamps instead.
    // Huge exponents do not fit an int and still have to clamp or reach zero. Infinity and NaN
    // words are refused, though sscanf accepts them.
    const Case cases[] = {
        {"1.5", true, 1.5f},
        {"-.5", true, -0.5f},
        {"+.25", true, 0.25f},
        {"7.", true, 7.0f},
        {"  3", true, 3.0f},
        {"12abc", true, 12.0f},
        {"1e3", true, 1000.0f},
        {"2.5E-1", true, 0.25f},
        {"5.e2", true, 500.0f},
        {"1e", true, 1.0f},
        {"1e+", true, 1.0f},
        {"1e-x", true, 1.0f},
        {"0x1p3", true, 0.0f},
        {"1.5.5", true, 1.5f},
        {"0.1", true, 0.1f},
        {"1e39", true, FLT_MAX},
        {"-1e39", true, -FLT_MAX},
        {"1e999999999999", true, FLT_MAX},
        {"3.4028235e38", true, FLT_MAX},
        {"340282356779733661637539395458142568448", true, FLT_MAX},
        {"1e-999999999999", true, 0.0f},
        {"0.00000000000000000000000000000000000000000000000000001", true, 0.0f},
        {".", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {".e1", false, 0},
        {"e5", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"INFINITY", false, 0},
        {"nan", false, 0},
        {"NAN(123)", false, 0},
        {"x1", false, 0},
    };
    for (const Case& c : cases) {
        float value = -123.0f;
        EXPECT_EQ(scanFloat(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -123.0f) << '"' << c.text << '"';
    }
}

TEST(NumberFormat, ScanFloatRoundsAsSscanfOnDecimalText) {
    // These texts stay clear of overflow, hex and infinity, where scanFloat() and sscanf differ.
    // 16777217 is 2^24 + 1, a tie that goes to 16777216, and 7e-46 is just under half the smallest
    // subnormal float, so it becomes 0.
    const char* texts[] = {
        "0.1",
        "0.2",
        "0.3",
        "1.17549435e-38",
        "1.4e-45",
        "7e-46",
        "3.14159265",
        "16777217",
        "-2.5e10",
        "123456789.123",
        "0.000001",
        "1e-40",
        "9.999999e37",
        "  -0.0",
        "33554435",
        "1.00000006",
        "2.2250738585072014e-308",
    };
    for (const char* text : texts) {
        float expected = 0;
        ASSERT_EQ(std::sscanf(text, "%f", &expected), 1) << text;
        float value = 0;
        ASSERT_TRUE(scanFloat(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
        // Minus zero equals zero under ==, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

TEST(NumberFormat, WrittenFloatsReadBack) {
    // Six decimals are enough for these values. A small one such as 1e-7 would be printed as
    // 0.000000 and could not come back.
    for (float value : {0.1f, 1.5f, -2.75f, 1e30f, FLT_MAX, -FLT_MAX, 123456.f}) {
        float read = 0;
        ASSERT_TRUE(scanFloat(formatFixed6(value), read));
        EXPECT_EQ(read, value) << formatFixed6(value);
    }
}

} // namespace
} // namespace velmora
