#pragma once
// The number formats of the game's files, in one place each: printing as C's printf does
// (32-bit floats widened to double) and reading as the 1999 runtime's sscanf did.

#include <string>
#include <string_view>

namespace velmora {

std::string formatInt(int value);            // "%d"
void appendInt(std::string& out, int value); // "%d", onto the end of out
std::string formatG(double value);           // "%g"
std::string formatFixed6(double value);      // "%.6f"
std::string formatFixed3(double value);      // "%.3f"

// "%d": leading white space skipped, optional sign, the longest run of digits; true when
// at least one digit was converted. Values beyond 32 bits give INT_MIN or INT_MAX.
bool scanInt(std::string_view text, int& value);
// "%f" in decimal notation only (sign, digits, point, exponent): "inf", "nan" and hex are
// not numbers. Values beyond the float range give -FLT_MAX or FLT_MAX.
bool scanFloat(std::string_view text, float& value);

} // namespace velmora
