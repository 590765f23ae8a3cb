#pragma once
// The Great Library text files the icon entries of a rule set name. A record made by New
// starts with its original's file names, so editing its text would change the original's
// file too; these say who else uses a file and find a name of its own.

#include "ruleset/rule_set.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Who else reads the text file fileName (compared ignoring ASCII case, as the game's file
// system does): for every icon entry other than entry that names it in a text slot, the
// display names of the records bound to that entry, or the entry's identifier when no
// record is. Empty for "Null", which names no file.
std::vector<std::string> libraryTextSharers(RuleSet& rules, const IconEntry& entry,
                                            std::string_view fileName);

// proposed, else proposed with "_2", "_3", ... before its extension: the first name no
// icon entry names in any slot and no file of the Great Library folders has.
std::string freeLibraryTextName(RuleSet& rules, const std::string& proposed);

} // namespace velmora
