#pragma once

#include "core/packed_strings.h"
#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace velmora {

// One identifier with its value: a display string, a sound file, an effect, a sprite.
// Rule sets hold tens of thousands, so both texts share one string (one heap block, none
// while they are short together).
struct TableEntry {
    TableEntry() : TableEntry("new", " ") {}
    TableEntry(std::string_view identifier, std::string_view text) {
        texts_.assign(std::array{identifier, text});
    }

    std::string_view id() const { return texts_[0]; }
    std::string_view value() const { return texts_[1]; }
    // The other text keeps its value; text may view either of them.
    void setId(std::string_view identifier) { texts_.set(0, identifier); }
    void setValue(std::string_view text) { texts_.set(1, text); }

private:
    // The packed texts end in four bytes of padding; no_unique_address lets live sit in
    // them, so an entry is 40 bytes instead of 48.
    [[no_unique_address]] PackedStrings<2> texts_;

public:
    int live = 1; // 0 only for a none-entry filled in by linkMedia and not really used
};
static_assert(sizeof(TableEntry) == 40, "live no longer fits in the packed texts' padding");

// Where a value goes: into a file being written, as its disk bytes (a line break of the
// value's own ends the line as the game's text mode would write it), or into a text kept
// in memory, shown or compared, where it stays as it is.
enum class ValueForm { Disk, Text };

// The last lines of every rule and table file this editor writes: a blank line and its mark.
inline constexpr std::string_view kFileTrailer = diskText<"\n#  File maintained by Velmora\n">;

// A value a file holds inside double quotes (a display string, a sound file, an icon file
// name), quotes included, appended to out. A double quote of the value's own would close
// the quote early or leave one open that swallows the lines after it; reading turns every
// quote into a blank anyway, so it is written as that blank.
inline void appendQuoted(std::string& out, std::string_view value,
                         ValueForm form = ValueForm::Disk) {
    out += '"';
    const std::size_t start = out.size();
    if (form == ValueForm::Disk && value.find('\n') != std::string_view::npos)
        appendDiskText(out, value);
    else
        out += value;
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '"', ' ');
    out += '"';
}

// A value that a file holds as one bare word (a key's value, an identifier, a flag word or
// parameter, an effect or sprite value), appended to out in the form that reads back as
// the same single token: empty or blank-only values as "", values with a blank, a tab or
// "#" in quotes. A double quote of the value's own is written as the blank that reading
// would make of it: left as it is, it would open a quote that swallows the lines after it.
inline void appendBare(std::string& out, std::string_view value, ValueForm form = ValueForm::Disk) {
    // One pass: writers call this for nearly every word they write.
    bool quoted = false;
    bool onlyBlanks = true;
    bool lineBreak = false;
    for (char c : value) {
        switch (c) {
        case '\n':
            lineBreak = true;
            onlyBlanks = false;
            break;
        case '#':
            onlyBlanks = false;
            [[fallthrough]];
        case ' ':
        case '\t':
        case '"':
            quoted = true;
            break;
        default:
            onlyBlanks = false;
        }
    }
    if (onlyBlanks)
        out += "\"\"";
    else if (quoted)
        appendQuoted(out, value, form);
    else if (form == ValueForm::Disk && lineBreak)
        appendDiskText(out, value);
    else
        out += value;
}

// The same, as texts of their own kept in memory.
inline std::string quotedValue(std::string_view value) {
    std::string text;
    text.reserve(value.size() + 2);
    appendQuoted(text, value, ValueForm::Text);
    return text;
}

inline std::string bareValue(std::string_view value) {
    std::string text;
    appendBare(text, value, ValueForm::Text);
    return text;
}

} // namespace velmora
