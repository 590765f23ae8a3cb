/*
 * Writes JSON to a stream as the calls come in, keeping only a stack of the containers still open.
 * Values, keys and opening brackets pass through beforeValue, which puts the comma and line break
 * due before them. A key sets afterKey_, so the value after it gets neither. Each begin call needs
 * its end call, as close pops the top of the stack.
 */
#include "core/json_writer.h"

#include "core/windows1252.h"

#include <array>

namespace velmora {

std::string jsonString(std::string_view text) {
    static constexpr std::array<char, 17> kHex = {"0123456789abcdef"};
    const std::string utf8 = windows1252ToUtf8(text);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    for (char c : utf8) {
        // Plain char may be signed, and then UTF-8 bytes from 0x80 up would count as below 0x20
        // and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (byte < 0x20) {
                quoted += "\\u00";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0xF];
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

JsonWriter::JsonWriter(std::ostream& out, int lineDepth) : out_(out), lineDepth_(lineDepth) {}

void JsonWriter::breakLine(std::size_t depth) {
    out_ << '\n' << std::string(2 * depth, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_ << ',';
    level.empty = false;
    if (static_cast<int>(levels_.size()) <= lineDepth_)
        breakLine(levels_.size());
}

void JsonWriter::open(char bracket, char close) {
    beforeValue();
    out_ << bracket;
    levels_.push_back({close});
}

void JsonWriter::close() {
    const Level level = levels_.back();
    levels_.pop_back();
    // The size is taken after the pop, hence < here where beforeValue has <=. With lineDepth_ 1
    // the outermost bracket closes on a new line (0 < 1), a nested one does not (1 < 1).
    if (!level.empty && static_cast<int>(levels_.size()) < lineDepth_)
        breakLine(levels_.size());
    out_ << level.close;
    if (levels_.empty())
        out_ << '\n';
}

void JsonWriter::beginArray() {
    open('[', ']');
}

void JsonWriter::endArray() {
    close();
}

void JsonWriter::beginObject() {
    open('{', '}');
}

void JsonWriter::endObject() {
    close();
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ << jsonString(name) << ':';
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ << jsonString(text);
}

void JsonWriter::value(long long number) {
    beforeValue();
    out_ << number;
}

void JsonWriter::value(bool truth) {
    beforeValue();
    out_ << (truth ? "true" : "false");
}

void JsonWriter::null() {
    beforeValue();
    out_ << "null";
}

} // namespace velmora
