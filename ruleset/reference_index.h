#pragma once
// Every place in a rule set that names a record, a table entry or an identifier: which
// record names it (its kind and position), in which field or flag line, under which
// identifier, and what that identifier reaches (the first record or entry with it, as
// every lookup takes the first; nothing when none has it).
//
// The index is a snapshot: identifiers are viewed, not copied, so it is valid until the
// rule set changes. Build it after loading and rebuild it after each change of
// references (Apply of a page, New, Delete, a rename, a reload); a rebuild of an
// installation fifty times the sample's size takes a few milliseconds, and a look-up
// (usesOf, namedBy) is a binary search.
//
// For the editor's "Used by" list of the record shown:
//     ReferenceIndex index(rules);                      // after each change: rebuild
//     for (const Reference* use : index.usesOf(record)) // in kind, record, field order
//         list.add(describePlace(*use));                // kind, identifier, field name
//     // a double click: recordList(rules, use->kind), row use->index, focus use->field
// Delete's question: index.usesOf(record).size() places use it.

#include "ruleset/reference_fields.h"
#include "ruleset/rule_set.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct Reference {
    RefKind kind;                // the kind of the record that names,
    int index;                   // its position in its list,
    const RuleRecord* record;    // and the record itself
    RefField field;              // the field that names
    int slot;                    // the position in the field: a prerequisite's, a sound's
                                 // number, a flag entry's index; 0 for a single value
    RefKind target;              // what is named: Advance, Government or a table kind
    std::string_view identifier; // as the record names it
    const void* resolved;        // the record or entry it reaches; null when none has it
};

class ReferenceIndex {
public:
    ReferenceIndex() = default;
    explicit ReferenceIndex(RuleSet& rules) { rebuild(rules); }

    void rebuild(RuleSet& rules);

    // Every reference, in kind order, then record order, then field and slot order.
    const std::vector<Reference>& references() const { return references_; }

    // The places that reach this record or entry, in the order of references(). A
    // record's own name entry counts as a use of the entry, never of the record.
    std::vector<const Reference*> usesOf(const RuleRecord& record) const;
    std::vector<const Reference*> usesOf(const TableEntry& entry) const;
    std::vector<const Reference*> usesOf(const IconEntry& entry) const;
    std::vector<const Reference*> usesOf(const MovieEntry& entry) const;
    // Whether any place reaches it: a record (as its RuleRecord), a table, icon or movie
    // entry.
    bool isUsed(const void* recordOrEntry) const;

    // The places that name identifier, whether it reaches anything or not, in the order of
    // references(). A record's own name entry does not count: it is the record itself.
    std::vector<const Reference*> namedBy(std::string_view identifier) const;

private:
    std::vector<const Reference*> usesOfTarget(const void* target) const;

    std::vector<Reference> references_;
    std::vector<std::pair<const void*, std::uint32_t>> byTarget_;
    // By the hash of the identifier: sorting numbers is far cheaper than sorting texts.
    std::vector<std::pair<std::size_t, std::uint32_t>> byIdentifier_;
};

} // namespace velmora
