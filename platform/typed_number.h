#pragma once
// Numbers the user types into the editor's boxes. Unlike the files, which are read as the
// game reads them (the longest number at the start of a token), a box must hold one
// number and nothing else: "12abc" is a mistake to point out, not 12.

#include <string_view>

namespace velmora {

enum class TypedNumber { Ok, NotANumber, OutOfRange };

// A decimal integer with an optional sign, blanks around it allowed, within 32 bits.
TypedNumber parseTypedInt(std::string_view text, int& value);
// Sign, digits with an optional point, an optional exponent, blanks around it allowed,
// within the float range; no "inf", "nan" or hexadecimal.
TypedNumber parseTypedFloat(std::string_view text, float& value);

} // namespace velmora
