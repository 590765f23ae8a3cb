#pragma once
// The common base of every record kind.

#include "records/flag_entry.h"
#include "tables/icon_entry.h"
#include "tables/table_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct RuleRecord {
    RuleRecord() = default;
    RuleRecord(const RuleRecord&) = delete;
    RuleRecord& operator=(const RuleRecord&) = delete;
    virtual ~RuleRecord() = default;

    std::string id;                  // the identifier as read
    TableEntry* nameEntry = nullptr; // identifier and display name after linking
    std::string iconId;              // the icon identifier as read
    IconEntry* iconEntry = nullptr;
    int cost = 0;                 // ADVANCE_COST, SHIELD_COST, ...
    int loadedFromFile = 0;       // 1 for records read from their file
    std::vector<FlagEntry> flags; // the flag lines, word for word

    int flagCount() const { return static_cast<int>(flags.size()); }

    // The identifier lookups and writers use: the name entry's, else the kept id.
    std::string_view identifier() const { return nameEntry ? nameEntry->id() : id; }
    // The display text of the name entry, else the identifier.
    std::string_view displayName() const { return nameEntry ? nameEntry->value() : id; }

    // The common part of copyFrom: the other's name and icon entries' contents into this
    // record's own entries (when it has them), id, iconId, loadedFromFile 0, and the flags.
    void copyBaseFrom(const RuleRecord& other);
};

// prefix + "_" + the part of the record's name identifier after its first "_" (the whole
// identifier when it has none): ICON_ADVANCE + ADVANCE_NEW_3 gives ICON_ADVANCE_NEW_3.
std::string makeIconId(const RuleRecord& record, std::string_view prefix);

} // namespace velmora
