/*
 * Decodes with one lookup per byte; encodes by copying codes that equal their byte and searching a
 * table for the rest.
 */
#include "ui/windows1252.h"

#include "core/windows1252.h"

namespace velmora::ui {

QString decode1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast.
        text.append(QChar(windows1252CodePoint(static_cast<unsigned char>(c))));
    }
    return text;
}

bool encode1252(const QString& text, std::string& out) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.push_back(static_cast<char>(code));
            continue;
        }
        bool found = false;
        for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
            if (kWindows1252High[i] == code) {
                // The table starts at byte 0x80, so a match at index 5 gives 0x85.
                bytes.push_back(static_cast<char>(0x80 + i));
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    // Assigned only once every character has encoded, so a failure leaves out unchanged.
    out = std::move(bytes);
    return true;
}

} // namespace velmora::ui
