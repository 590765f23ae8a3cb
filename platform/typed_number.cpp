/*
 * Turns the text of an input box into an int or a float, or says why it cannot. Both parsers trim
 * blanks and check the shape of the whole text before converting, so a misshapen text is
 * NotANumber even when its digits would also be out of range. The skip helpers return positions,
 * and comparing these with the text's size reveals leftovers.
 */
#include "platform/typed_number.h"

#include "platform/number_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace velmora {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t skipSign(std::string_view text) {
    return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// Sign, mantissa and exponent, every character of text used.
bool isWholeDecimal(std::string_view text) {
    std::size_t pos = skipSign(text);
    const std::size_t intEnd = skipDigits(text, pos);
    std::size_t digits = intEnd - pos;
    pos = intEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fracEnd = skipDigits(text, pos + 1);
        // pos is still at the point, so the 1 taken off is the point itself: "1.25" has pos 1 and
        // fracEnd 4, two digits. Counting both sides together accepts "5." and ".5" but refuses a
        // lone ".".
        digits += fracEnd - pos - 1;
        pos = fracEnd;
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t expStart = pos + 1 + skipSign(text.substr(pos + 1));
        pos = skipDigits(text, expStart);
        if (pos == expStart)
            return false;
    }
    return pos == text.size();
}

// Whether a decimal that double cannot hold is too large rather than too small: the power
// of ten of its first significant digit is positive.
bool isHuge(std::string_view text) {
    std::size_t pos = skipSign(text);
    while (pos < text.size() && (text[pos] == '0' || text[pos] == '.'))
        ++pos;
    const std::size_t point = text.find('.');
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::size_t mantissaEnd = exponentAt == std::string_view::npos ? text.size() : exponentAt;
    const std::size_t intEnd = point == std::string_view::npos ? mantissaEnd : point;
    // The first significant digit's power of ten before the exponent: "123" gives 3 - 0 - 1 = 2,
    // "0.001" gives -(4 - 1) = -3.
    long order =
        pos < intEnd ? static_cast<long>(intEnd - pos) - 1 : -static_cast<long>(pos - intEnd);
    if (exponentAt != std::string_view::npos) {
        int exponent = 0;
        scanInt(text.substr(exponentAt + 1), exponent);
        order += exponent;
    }
    return order > 0;
}

} // namespace

TypedNumber parseTypedInt(std::string_view text, int& value) {
    text = trimmed(text);
    const std::size_t start = skipSign(text);
    if (start == text.size() || skipDigits(text, start) != text.size())
        return TypedNumber::NotANumber;
    std::int64_t magnitude = 0;
    for (std::size_t pos = start; pos < text.size(); ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Tested at each digit, so magnitude cannot overflow however long the text is. One past
        // INT32_MAX passes for the sake of "-2147483648"; without the minus it fails the check
        // below.
        if (magnitude > std::int64_t{INT32_MAX} + 1)
            return TypedNumber::OutOfRange;
    }
    const std::int64_t signedValue = text[0] == '-' ? -magnitude : magnitude;
    if (signedValue > INT32_MAX)
        return TypedNumber::OutOfRange;
    value = static_cast<int>(signedValue);
    return TypedNumber::Ok;
}

TypedNumber parseTypedFloat(std::string_view text, float& value) {
    text = trimmed(text);
    if (!isWholeDecimal(text))
        return TypedNumber::NotANumber;
    // Wide first, to tell a number beyond the float range from one that rounds into it.
    const std::string_view unsignedPart = text.substr(text[0] == '+' ? 1 : 0);
    double wide = 0;
    // from_chars accepts a leading minus but no plus, hence unsignedPart.
    const auto result =
        std::from_chars(unsignedPart.data(), unsignedPart.data() + unsignedPart.size(), wide);
    // 1e39 fits a double and fails the FLT_MAX test. 1e400 does not fit and leaves wide at 0, so
    // isHuge must catch it; 1e-400 also leaves 0 but is not huge and goes on to scanFloat.
    if ((result.ec == std::errc::result_out_of_range && isHuge(text)) || std::abs(wide) > FLT_MAX)
        return TypedNumber::OutOfRange;
    return scanFloat(text, value) ? TypedNumber::Ok : TypedNumber::NotANumber;
}

} // namespace velmora
