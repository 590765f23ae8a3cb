#include "records/flag_text_check.h"

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "records/improvement.h"
#include "records/terrain.h"
#include "records/unit.h"
#include "records/wonder.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// How one record file reads the flag lines of a body back.
struct FlagFileRules {
    std::string_view fileName;
    std::string_view kind; // what the messages call a record of the file
    // Braces nest: a "{" opens a block the file reads as flags, up to its "}". Otherwise
    // every brace is taken for the record's own.
    bool bracesNest;
    std::vector<std::string_view> keys; // the body keys that name fields of the record
};

const FlagFileRules& rulesOf(FlagFile file) {
    static const std::array<FlagFileRules, 4> rules = {{
        {"Units.txt", "unit", false, keyedFieldKeys(unitFields())},
        {"Improve.txt", "improvement", true, keyedFieldKeys(improvementFields())},
        {"Wonder.txt", "wonder", false, keyedFieldKeys(wonderFields())},
        {"terrain.txt", "terrain", true, keyedFieldKeys(terrainFields())},
    }};
    return rules[static_cast<std::size_t>(file)];
}

bool isBrace(std::string_view token) {
    return token == "{" || token == "}";
}

std::string lineMessage(int number, const std::string& text) {
    return "Line " + formatInt(number) + ": " + text;
}

// The problem of one line, or empty. open holds the numbers of the lines whose "{" is
// still open, innermost last.
std::string lineProblem(const FlagFileRules& rules, const FlagTextLine& line,
                        const TokenList& tokens, std::vector<int>& open) {
    // Needs at least one token; flagTextProblem skips lines without any.
    const std::string_view word = tokens[0];
    const std::string file(rules.fileName);
    const std::string kind(rules.kind);
    // Only the first token is held against the keys; the same word further along the line counts
    // as a parameter.
    if (std::find(rules.keys.begin(), rules.keys.end(), word) != rules.keys.end())
        return lineMessage(line.number, std::string(word) + " is a key of the " + kind +
                                            " itself; " + file +
                                            " would read it back as that value, not as a flag.");
    // Braces are looked for in every position, the parameters included.
    for (int i = 0; i < tokens.count; ++i) {
        const std::string_view token = tokens[i];
        if (!isBrace(token))
            continue;
        if (!rules.bracesNest)
            return lineMessage(line.number, "\"" + std::string(token) + "\" cannot stand among a " +
                                                kind + "'s flags; " + file +
                                                " takes braces for the record's own.");
        if (token == "{") {
            open.push_back(line.number);
        } else if (open.empty()) {
            return lineMessage(line.number, "this \"}\" closes no \"{\" of the flags; " + file +
                                                " would end the " + kind + " here.");
        } else {
            open.pop_back();
        }
    }
    return {};
}

} // namespace

std::vector<FlagTextLine> flagTextLines(std::string_view text) {
    std::vector<FlagTextLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A "\r" is dropped only in front of a "\n"; one at the very end of the text belongs to
        // the line.
        if (!line.empty() && line.back() == '\r' && end < text.size())
            line.remove_suffix(1);
        ++number;
        // The cut comes before the blank is added, so a kept line has at most 201 characters. A
        // line of blanks alone is kept here and passed over later for having no tokens.
        if (!line.empty())
            lines.push_back({number, std::string(line.substr(0, kFlagLineLimit)) + " "});
        // After a last line without "\n" this lands past the end and stops the loop; a "\n" at the
        // end of the text adds no further line.
        start = end + 1;
    }
    return lines;
}

// Skipped empty lines do not come back, so numbering the joined text anew can give other numbers
// than the messages use.
std::string joinFlagTextLines(const std::vector<FlagTextLine>& lines) {
    std::string text;
    for (const FlagTextLine& line : lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

std::string flagTextProblem(FlagFile file, const std::vector<FlagTextLine>& lines) {
    const FlagFileRules& rules = rulesOf(file);
    std::vector<int> open;
    TokenList tokens;
    for (const FlagTextLine& line : lines) {
        // A quote still open at the end of the line takes the rest of it: splitting drops
        // that last piece rather than make a word of it.
        if (std::count(line.text.begin(), line.text.end(), '"') % 2 != 0)
            return lineMessage(line.number, "a double quote on this line is never closed; the "
                                            "text after it would be lost.");
        TokenReader::splitLine(line.text, tokens);
        if (tokens.count == 0)
            continue;
        if (std::string problem = lineProblem(rules, line, tokens, open); !problem.empty())
            return problem;
    }
    if (open.empty())
        return {};
    return lineMessage(open.front(),
                       "the \"{\" on this line is never closed; " + std::string(rules.fileName) +
                           " would read what follows into this " + std::string(rules.kind) + ".");
}

} // namespace velmora
