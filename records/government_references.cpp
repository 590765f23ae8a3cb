/*
 * Keeps two views of a government name in step: the words in flag entries and the record pointers
 * parsed from them. Renames go through the word visitors and change text alone, since the parsed
 * pointers still lead to the same record. Removals drop the pointers first and touch the text only
 * when the caller says the identifier belonged to that record. For improvements this text step
 * rebuilds the whole entry list, because braces can share an entry with the name being removed.
 */
#include "records/government_references.h"

#include <algorithm>

namespace velmora {
namespace {

bool isGovernmentTypeEntry(const FlagEntry& entry) {
    const UnitFlagWord* word = findUnitFlagWord(entry.name);
    return word && word->kind == UnitFlagKind::Government;
}

// The emptiness test has to come before params[0]; a government line without a parameter names
// nothing and is left in place.
bool namesInUnit(const FlagEntry& entry, const std::string& id) {
    return isGovernmentTypeEntry(entry) && !entry.params.empty() && entry.params[0] == id;
}

// Where the "}" that closes a switch block may end a line: after the value of a government
// line, or after the identifier and value a "{" line carries.
constexpr std::size_t kClosingAfterGovernment = 1;
constexpr std::size_t kClosingAfterBrace = 2;

// The size test keeps short lines from being read past their end. "GOV 3 }" has the parameters "3"
// and "}", so position 1 closes; "{ GOV 3 }" has three, so position 2 closes.
bool closesBlock(const FlagEntry& entry, std::size_t position) {
    return entry.params.size() > position && entry.params[position] == "}";
}

// The empty word and the braces are never read as governments.
bool mayNameGovernment(const std::string& word) {
    return !word.empty() && word != "{" && word != "}";
}

// A government line, or a government word outside the block.
bool namesInImprovement(const FlagEntry& entry, const std::string& id) {
    return entry.name == id && mayNameGovernment(id);
}

bool bracesCarry(const FlagEntry& entry, const std::string& id) {
    return entry.name == "{" && !entry.params.empty() && entry.params[0] == id;
}

} // namespace

// The visitor gets the stored word by reference and may rewrite it, but must not add or remove
// entries, since the walk goes by index.
void forEachGovernmentWord(UnitRecord& unit, const GovernmentWordVisit& visit) {
    for (std::size_t i = 0; i < unit.flags.size(); ++i) {
        FlagEntry& entry = unit.flags[i];
        if (isGovernmentTypeEntry(entry) && !entry.params.empty())
            visit(entry.params[0], static_cast<int>(i));
    }
}

void forEachGovernmentWord(ImprovementRecord& improvement, const GovernmentWordVisit& visit) {
    for (std::size_t i = 0; i < improvement.flags.size(); ++i) {
        FlagEntry& entry = improvement.flags[i];
        if (mayNameGovernment(entry.name))
            visit(entry.name, static_cast<int>(i));
        else if (entry.name == "{" && !entry.params.empty())
            visit(entry.params[0], static_cast<int>(i));
    }
}

void renameGovernment(UnitRecord& unit, const std::string& oldId, const std::string& newId) {
    forEachGovernmentWord(unit, [&](std::string& word, int) {
        if (word == oldId)
            word = newId;
    });
}

void forgetGovernment(UnitRecord& unit, const GovernmentRecord& government, const std::string& id,
                      bool byId) {
    auto& types = unit.abilities.governmentTypes;
    // Matching is by address, so another government with the same identifier keeps its links.
    types.erase(std::remove(types.begin(), types.end(), &government), types.end());
    if (!byId)
        return;
    auto& flags = unit.flags;
    flags.erase(std::remove_if(flags.begin(), flags.end(),
                               [&](const FlagEntry& entry) { return namesInUnit(entry, id); }),
                flags.end());
}

void renameGovernment(ImprovementRecord& improvement, const std::string& oldId,
                      const std::string& newId) {
    forEachGovernmentWord(improvement, [&](std::string& word, int) {
        if (word == oldId)
            word = newId;
    });
}

void forgetGovernment(ImprovementRecord& improvement, const GovernmentRecord& government,
                      const std::string& id, bool byId) {
    auto& switches = improvement.happySwitches;
    switches.erase(std::remove_if(switches.begin(), switches.end(),
                                  [&](const HappySwitchEntry& entry) {
                                      return entry.government == &government;
                                  }),
                   switches.end());
    if (!byId)
        return;
    // A fresh list is built because one entry may have to become one or two brace entries, which
    // an erase in place cannot do.
    std::vector<FlagEntry> kept;
    kept.reserve(improvement.flags.size());
    for (FlagEntry& entry : improvement.flags) {
        if (namesInImprovement(entry, id)) {
            // Removing B from "{", "A 2", "B 3 }" gives "{", "A 2", "}".
            if (closesBlock(entry, kClosingAfterGovernment))
                kept.emplace_back("}");
        } else if (bracesCarry(entry, id)) {
            // The opening brace outlives the government it carried: "{ A 2" becomes "{", and "{ A
            // 2 }" becomes "{" and "}".
            kept.emplace_back("{");
            if (closesBlock(entry, kClosingAfterBrace))
                kept.emplace_back("}");
        } else {
            // Moving out of the old entry is fine here, as its tests are done and the old list is
            // replaced after the loop.
            kept.push_back(std::move(entry));
        }
    }
    improvement.flags = std::move(kept);
}

} // namespace velmora
