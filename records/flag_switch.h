#pragma once
// The field of an on/off flag word: 0 or 1. Records hold dozens of them, so each takes a
// byte rather than an int.

#include <cstdint>

namespace velmora {

using FlagSwitch = std::uint8_t;

} // namespace velmora
