#include "platform/number_format.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace velmora {

namespace {

// White space as the C locale's isspace knows it.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::to_chars with a precision prints exactly as printf does in the C locale, and
// unlike snprintf it cannot be changed by a locale the GUI toolkit installs.
std::string formatFloat(double value, std::chars_format format, int precision) {
    char buffer[400]; // "%.6f" of the largest double needs 317
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

std::size_t skipSpace(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && isCSpace(text[pos]))
        ++pos;
    return pos;
}

// The power of ten of the leading digit of a plain decimal number ("123" gives 2, "0.05"
// gives -2), used only to tell an overflow from an underflow.
long decimalOrder(std::string_view number) {
    long order = 0;
    std::size_t pos = 0;
    std::size_t intDigits = 0;
    bool seenNonZero = false;
    while (pos < number.size() && isDigit(number[pos])) {
        if (seenNonZero || number[pos] != '0') {
            seenNonZero = true;
            ++intDigits;
        }
        ++pos;
    }
    if (seenNonZero) {
        order = static_cast<long>(intDigits) - 1;
    } else if (pos < number.size() && number[pos] == '.') {
        ++pos;
        long zeros = 0;
        while (pos < number.size() && number[pos] == '0') {
            ++pos;
            ++zeros;
        }
        order = -(zeros + 1);
    }
    std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        int exponent = 0;
        scanInt(number.substr(e + 1), exponent);
        order += exponent;
    }
    return order;
}

} // namespace

std::string formatInt(int value) {
    std::string text;
    appendInt(text, value);
    return text;
}

void appendInt(std::string& out, int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string formatG(double value) {
    return formatFloat(value, std::chars_format::general, 6);
}

std::string formatFixed6(double value) {
    return formatFloat(value, std::chars_format::fixed, 6);
}

std::string formatFixed3(double value) {
    return formatFloat(value, std::chars_format::fixed, 3);
}

bool scanInt(std::string_view text, int& value) {
    std::size_t pos = skipSpace(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !isDigit(text[pos]))
        return false;
    // Accumulate the magnitude, stopping its growth once it is past the 32-bit range so
    // any number of digits saturates instead of overflowing.
    const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    if (negative)
        value = magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    else
        value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
    return true;
}

bool scanFloat(std::string_view text, float& value) {
    std::size_t pos = skipSpace(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    std::size_t digits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An exponent counts only with at least one digit; "1e" and "1e+" read as 1.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        if (exp < text.size() && isDigit(text[exp])) {
            while (exp < text.size() && isDigit(text[exp]))
                ++exp;
            pos = exp;
        }
    }

    // The prefix is plain decimal now, so from_chars sees no "inf", "nan" or hex; it rounds
    // straight to float, as the runtime's "%f" does.
    std::string_view number = text.substr(mantissaStart, pos - mantissaStart);
    float magnitude = 0.0f;
    auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = decimalOrder(number) >= 0 ? FLT_MAX : 0.0f;
    else if (result.ec != std::errc())
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace velmora
