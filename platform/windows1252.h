#pragma once
// The game's files hold bytes, which its texts mean as Windows-1252. One fixed table maps
// them to code points; the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same number, so every byte has a
// code point and every byte sequence maps back to itself.

#include <string>
#include <string_view>

namespace velmora {

char32_t windows1252CodePoint(unsigned char byte);

// The bytes as UTF-8 text, for the places outside the game that read UTF-8 (SVG, dot).
std::string utf8From1252(std::string_view bytes);

} // namespace velmora
