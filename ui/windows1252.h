#pragma once
// The game's files hold bytes; the editor shows them as Windows-1252 text. Decoding goes
// through one fixed table in which the five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so every
// byte sequence decodes and encodes back to itself.

#include <QString>
#include <string>
#include <string_view>

namespace velmora::ui {

QString decode1252(std::string_view bytes);

// The bytes of text in Windows-1252; false (out untouched) when some character has no
// byte in the code page.
bool encode1252(const QString& text, std::string& out);

} // namespace velmora::ui
