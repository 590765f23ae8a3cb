#pragma once
// New and Delete of the record pages, as operations on the rule set: the list's part
// (names, icons, counts), what the record's kind owns elsewhere (a unit's sprite and
// sounds, a wonder's movie entry), and its place among the advances' dependents.

#include "records/record_list.h"
#include "ruleset/rule_set.h"

namespace velmora {

// Appends to list a copy of original (a record of list) under a new identifier, name and
// icon entry (RecordList::appendCopy), with the kind's own entries; the copy needs what
// the original needs, so it joins the dependents of the same advances. A new advance has
// no dependents, power points equal to the number of advances, and every total cost is
// computed again. The record exists at once.
RuleRecord& newRecord(RuleSet& rules, RecordList& list, const RuleRecord& original,
                      const NewRecordNames& names);

// The first record of an empty list: an empty record of the list's kind, made as New
// makes a copy (its own name and icon entries, the next identifier, the kind's entries).
RuleRecord& newFirstRecord(RuleSet& rules, RecordList& list, const NewRecordNames& names);

// Destroys record, a record of list made in this run (loadedFromFile 0), with its own
// name, icon, sprite, sound and movie entries, and every reference to it (forgetRecord);
// total costs are computed again when it was an advance. 0 when the record was read from
// its file or is not in list: nothing changes.
int deleteRecord(RuleSet& rules, RecordList& list, RuleRecord& record);

} // namespace velmora
