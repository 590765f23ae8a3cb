#pragma once
// The flags of a unit as plain text, as the Units page's Flags dialog shows and edits
// them: one line per flag entry, the word and then each parameter after a tab.

#include "core/messages.h"
#include "records/flag_entry.h"
#include "records/unit_flags.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Each entry as its word, then a tab and each parameter, then "\r\n". Words and
// parameters that would not split back into one token (empty, blanks, "#") are quoted.
std::string flagsToText(const std::vector<FlagEntry>& entries);

// The entries of a text: each line split like a rule-file line, lines without tokens
// skipped; the first token is the word and the others its parameters.
std::vector<FlagEntry> flagEntriesFromText(std::string_view text);

// Shows "Warning:\nSome flags were not recognized" when a parseFlags of any kind reported
// an entry (it returned 0 or more). Returns parsed.
int warnUnrecognizedFlags(int parsed, Messages& messages);

// parseFlags followed by "Warning:\nSome flags were not recognized" when an entry was
// not recognized. Returns what parseFlags returned.
int parseFlagsWithWarning(const std::vector<FlagEntry>& entries, UnitFlags& flags,
                          const FlagLookups& lookups, Messages& messages);

// Replaces the entries by those of the text and derives the fields from them, with the
// warning above. Returns what parseFlags returned.
int textToFlags(std::string_view text, std::vector<FlagEntry>& entries, UnitFlags& flags,
                const FlagLookups& lookups, Messages& messages);

} // namespace velmora
