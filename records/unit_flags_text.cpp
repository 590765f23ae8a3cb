/*
 * Turns flag entries into editable tab-separated text and turns edited text back into entries. On
 * the way back the text is cut at '\n', each piece is tokenized, and the resulting entries go to
 * parseFlags, whose result decides whether the warning is shown. That result is passed back
 * unchanged through each layer.
 */
#include "records/unit_flags_text.h"

#include "core/token_reader.h"
#include "tables/table_entry.h"

namespace velmora {

std::string flagsToText(const std::vector<FlagEntry>& entries) {
    std::string text;
    for (const FlagEntry& entry : entries) {
        appendBare(text, entry.name, ValueForm::Text);
        for (const std::string& param : entry.params) {
            text += '\t';
            appendBare(text, param, ValueForm::Text);
        }
        text += "\r\n";
    }
    return text;
}

std::vector<FlagEntry> flagEntriesFromText(std::string_view text) {
    std::vector<FlagEntry> entries;
    TokenList tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without '\n' still counts. For "a\n" the loop runs once more on an empty
        // piece, which gives no entry, and start then becomes 3, past the size of 2.
        if (end == std::string_view::npos)
            end = text.size();
        TokenReader::splitLine(text.substr(start, end - start), tokens);
        if (tokens.count > 0) {
            FlagEntry entry{std::string(tokens[0])};
            entry.params.reserve(static_cast<std::size_t>(tokens.count - 1));
            for (int i = 1; i < tokens.count; ++i)
                entry.params.emplace_back(tokens[i]);
            entries.push_back(std::move(entry));
        }
        start = end + 1;
    }
    return entries;
}

int warnUnrecognizedFlags(int parsed, Messages& messages) {
    if (parsed != -1)
        messages.show("Warning:\nSome flags were not recognized");
    return parsed;
}

int parseFlagsWithWarning(const std::vector<FlagEntry>& entries, UnitFlags& flags,
                          const FlagLookups& lookups, Messages& messages) {
    return warnUnrecognizedFlags(parseFlags(entries, flags, lookups, messages), messages);
}

int textToFlags(std::string_view text, std::vector<FlagEntry>& entries, UnitFlags& flags,
                const FlagLookups& lookups, Messages& messages) {
    // The entries are replaced before parsing, so lines that parseFlags does not recognize still
    // stay in them.
    entries = flagEntriesFromText(text);
    return parseFlagsWithWarning(entries, flags, lookups, messages);
}

} // namespace velmora
