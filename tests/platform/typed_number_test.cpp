/*
 * Checks how typed text becomes an int or a float, one table for each. A row gives the text, the
 * expected result (Ok, OutOfRange or NotANumber) and the value. The value is compared only for Ok,
 * so the 0 in the other rows is filler, and nothing is fixed about the output after a failure.
 */
#include "platform/typed_number.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TypedNumber, AnIntegerIsTheWholeTextBlanksAroundAllowed) {
    struct Case {
        const char* text;
        TypedNumber result;
        int value;
    };
    // Form and range are judged apart: 2147483648 is one past INT_MAX and well formed, so it is
    // OutOfRange, as is a number of any length. "0x10" fails because only decimal digits count.
    const Case cases[] = {
        {"12", TypedNumber::Ok, 12},
        {"  -7\t", TypedNumber::Ok, -7},
        {"+3", TypedNumber::Ok, 3},
        {"2147483647", TypedNumber::Ok, INT_MAX},
        {"-2147483648", TypedNumber::Ok, INT_MIN},
        {"2147483648", TypedNumber::OutOfRange, 0},
        {"-2147483649", TypedNumber::OutOfRange, 0},
        {"99999999999999999999999", TypedNumber::OutOfRange, 0},
        {"12abc", TypedNumber::NotANumber, 0},
        {"1 2", TypedNumber::NotANumber, 0},
        {"", TypedNumber::NotANumber, 0},
        {"  ", TypedNumber::NotANumber, 0},
        {"-", TypedNumber::NotANumber, 0},
        {"1.5", TypedNumber::NotANumber, 0},
        {"0x10", TypedNumber::NotANumber, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(parseTypedInt(c.text, value), c.result) << c.text;
        if (c.result == TypedNumber::Ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TypedNumber, AFloatIsOneDecimalNumberWithinTheFloatRange) {
    struct Case {
        const char* text;
        TypedNumber result;
        float value;
    };
    // Too small is fine and too large is not: 1e-50 is below any float and 1e-400 below any
    // double, and both give 0. 1e39 would fit a double but not a float, whose limit is about
    // 3.4e38.
    const Case cases[] = {
        {"1.5", TypedNumber::Ok, 1.5f},       {" -.25 ", TypedNumber::Ok, -0.25f},
        {"3.", TypedNumber::Ok, 3.0f},        {"2e3", TypedNumber::Ok, 2000.0f},
        {"1e-50", TypedNumber::Ok, 0.0f},     {"1e-400", TypedNumber::Ok, 0.0f},
        {"1e39", TypedNumber::OutOfRange, 0}, {"-1e400", TypedNumber::OutOfRange, 0},
        {"1.5x", TypedNumber::NotANumber, 0}, {"1e", TypedNumber::NotANumber, 0},
        {".", TypedNumber::NotANumber, 0},    {"inf", TypedNumber::NotANumber, 0},
        {"nan", TypedNumber::NotANumber, 0},  {"0x1p3", TypedNumber::NotANumber, 0},
        {"", TypedNumber::NotANumber, 0},
    };
    for (const Case& c : cases) {
        // No row expects -1, so an Ok that leaves the value unwritten is noticed even where 0 is
        // expected.
        float value = -1;
        EXPECT_EQ(parseTypedFloat(c.text, value), c.result) << c.text;
        if (c.result == TypedNumber::Ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
} // namespace velmora
