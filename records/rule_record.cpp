/*
 * Copies what all record kinds share and builds an identifier from a prefix and a record's own
 * identifier.
 */
#include "records/rule_record.h"

namespace velmora {

void RuleRecord::copyBaseFrom(const RuleRecord& other) {
    if (&other == this)
        return;
    // The contents are assigned, not the pointers, so two records never end up sharing one entry
    // through this copy.
    if (nameEntry && other.nameEntry)
        *nameEntry = *other.nameEntry;
    if (iconEntry && other.iconEntry)
        *iconEntry = *other.iconEntry;
    id = other.id;
    iconId = other.iconId;
    loadedFromFile = 0;
    flags = other.flags;
}

std::string makeIconId(const RuleRecord& record, std::string_view prefix) {
    std::string_view identifier = record.identifier();
    std::size_t underscore = identifier.find('_');
    std::string_view rest =
        underscore == std::string_view::npos ? identifier : identifier.substr(underscore + 1);
    std::string result(prefix);
    result += '_';
    result += rest;
    return result;
}

} // namespace velmora
