/*
 * Turns single-byte text into UTF-8 one byte at a time through the header's code point table,
 * rejecting no input.
 */
#include "core/windows1252.h"

namespace velmora {

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const char16_t code = windows1252CodePoint(static_cast<unsigned char>(c));
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Byte 0x80 maps to 0x20AC and comes out as E2 82 AC.
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace velmora
