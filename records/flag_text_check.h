#pragma once
// Flags typed as text (the Flags dialog) and whether the record's file would give them
// back as the entries they make. The readers of the game's files take some words of a
// flag line for the record's own frame: its braces, its keys. Text holding such a word is
// refused before it reaches a record, rather than written and lost or misread on the next
// reading.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One non-empty line of a flags text as the dialog takes it: cut to kFlagLineLimit
// characters, one blank appended, with its number among all lines of the text (from 1).
struct FlagTextLine {
    int number = 0;
    std::string text;

    bool operator==(const FlagTextLine&) const = default;
};

inline constexpr std::size_t kFlagLineLimit = 200;

// The lines of a text ("\n" or "\r\n" between them); lines of length 0 are skipped.
std::vector<FlagTextLine> flagTextLines(std::string_view text);

// The lines joined again, one "\n" after each: what the kinds' textToFlags take.
std::string joinFlagTextLines(const std::vector<FlagTextLine>& lines);

// The record files a flags text can end up in; each reads flag lines its own way.
enum class FlagFile {
    Units,   // a "}" ends the record wherever it stands; a "{" line is passed over
    Improve, // braces nest (happiness blocks); the body ends where they close its own
    Wonder,  // as Units.txt
    Terrain, // as Improve.txt
};

// Empty when the lines, made into flag entries (the first token of a line the word, the
// others its parameters), would be read back from the file as the same entries and hold
// every word typed (a quote left open loses what follows it); otherwise the message for
// the user, naming the first line that would not.
std::string flagTextProblem(FlagFile file, const std::vector<FlagTextLine>& lines);

} // namespace velmora
