/*
 * Compares two rule sets and returns their differences as a flat list, which the remaining
 * functions turn into text or trace back to a record. Records, and views made of strings, icons,
 * table entries and movies, all pass through one pairing step that matches items by identifier; a
 * pair is then compared field by field, and records also flag by flag. While comparing,
 * identifiers are views into the two rule sets, so neither may change until the comparison
 * returns. The differences copy their texts and can outlive both. Several steps do arithmetic on
 * DiffSubject, so its order and the order of the list arrays here must change together.
 */
#include "ruleset/rule_set_diff.h"

#include "ruleset/written_fields.h"
#include "tables/table_entry.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <utility>

namespace velmora {

namespace {

using Differences = std::vector<RuleSetDifference>;

// The items of one subject with one identifier, on either side, in list order.
template <class Item> struct Matches {
    std::vector<const Item*> before;
    std::vector<const Item*> after;
};

// The ordered map makes the differences of a subject come out sorted by identifier, whatever the
// order of the lists. An identifier found on one side only leaves the other vector empty. The keys
// are views, so the items' identifiers must outlive the map.
template <class Item, class IdOf>
std::map<std::string_view, Matches<Item>> matchById(const std::vector<const Item*>& before,
                                                    const std::vector<const Item*>& after,
                                                    IdOf idOf) {
    std::map<std::string_view, Matches<Item>> matches;
    for (const Item* item : before)
        matches[idOf(*item)].before.push_back(item);
    for (const Item* item : after)
        matches[idOf(*item)].after.push_back(item);
    return matches;
}

// Pairs the k-th occurrence of an identifier on one side with the k-th on the other;
// compare(before, after) reports a pair, whole(change, item) an item without a partner.
template <class Item, class IdOf, class Compare, class Whole>
void diffById(const std::vector<const Item*>& before, const std::vector<const Item*>& after,
              IdOf idOf, Compare compare, Whole whole) {
    // With an identifier twice before and three times after, paired is 2: two pairs are compared
    // and the third item after is reported as added.
    for (const auto& [identifier, match] : matchById(before, after, idOf)) {
        const std::size_t paired = std::min(match.before.size(), match.after.size());
        for (std::size_t k = 0; k < paired; ++k)
            compare(*match.before[k], *match.after[k]);
        // At most one of these two loops runs, because paired is the length of the shorter side.
        for (std::size_t k = paired; k < match.before.size(); ++k)
            whole(DiffChange::Removed, *match.before[k]);
        for (std::size_t k = paired; k < match.after.size(); ++k)
            whole(DiffChange::Added, *match.after[k]);
    }
}

// Copies the viewed identifier and field into strings, so that the result does not depend on the
// rule sets. What a kind of change has no use for stays empty, such as the field and both values
// of an added record.
RuleSetDifference difference(DiffSubject subject, std::string_view identifier, DiffChange change,
                             std::string_view field = {}, std::string oldValue = {},
                             std::string newValue = {}) {
    return {subject,
            std::string(identifier),
            change,
            std::string(field),
            std::move(oldValue),
            std::move(newValue)};
}

// The form of std::equal with both ends also covers lists of different lengths, which are unequal.
// The order counts here: moved lines fail this test and are sorted out by word in diffFlags.
bool sameFlags(const std::vector<const FlagEntry*>& before,
               const std::vector<const FlagEntry*>& after) {
    return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                      [](const FlagEntry* b, const FlagEntry* a) { return *b == *a; });
}

// Flags by word: the k-th line of a word on one side against the k-th on the other, so
// that lines moved within the record are no difference. Words in the order they first
// appear, the first record's before the second's.
void diffFlags(DiffSubject subject, std::string_view identifier,
               const std::vector<const FlagEntry*>& before,
               const std::vector<const FlagEntry*>& after, Differences& out) {
    // Flags that are equal line by line need no grouping by word.
    if (sameFlags(before, after))
        return;
    // The unordered map has no useful order, so words remembers the order of first appearance and
    // decides the order of the output.
    std::vector<std::string_view> words;
    std::unordered_map<std::string_view, Matches<FlagEntry>> byWord;
    auto collect = [&](const std::vector<const FlagEntry*>& flags, bool first) {
        for (const FlagEntry* flag : flags) {
            // try_emplace returns the entry already there for a known word, so lines from both
            // records gather in one Matches and the word is listed once.
            auto [found, added] = byWord.try_emplace(flag->name);
            if (added)
                words.push_back(flag->name);
            (first ? found->second.before : found->second.after).push_back(flag);
        }
    };
    collect(before, true);
    collect(after, false);
    for (std::string_view word : words) {
        const Matches<FlagEntry>& match = byWord[word];
        const std::size_t paired = std::min(match.before.size(), match.after.size());
        // Lines of the same word are paired by position, so their order among themselves does
        // matter: parameters 1 then 2 before, and 2 then 1 after, give two FlagChanged
        // differences.
        for (std::size_t k = 0; k < paired; ++k) {
            if (match.before[k]->params != match.after[k]->params)
                out.push_back(difference(subject, identifier, DiffChange::FlagChanged, word,
                                         writtenParameters(*match.before[k]),
                                         writtenParameters(*match.after[k])));
        }
        // A removed line carries its parameters as the old value and an added one as the new
        // value; describeDifference reads them from there.
        for (std::size_t k = paired; k < match.before.size(); ++k)
            out.push_back(difference(subject, identifier, DiffChange::FlagRemoved, word,
                                     writtenParameters(*match.before[k])));
        for (std::size_t k = paired; k < match.after.size(); ++k)
            out.push_back(difference(subject, identifier, DiffChange::FlagAdded, word, {},
                                     writtenParameters(*match.after[k])));
    }
}

// Fields in the order written; both records are of one kind, so their keys pair up.
void diffFields(DiffSubject subject, std::string_view identifier, const WrittenFields& before,
                const WrittenFields& after, Differences& out) {
    // Fields are paired by position, not looked up by key, so both sides must write the same
    // fields in the same order. The smaller size keeps the index valid on both sides.
    const std::size_t count = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (before[i].value != after[i].value)
            out.push_back(difference(subject, identifier, DiffChange::Changed, before[i].key,
                                     before[i].value, after[i].value));
    }
}

template <class R>
void diffRecords(DiffSubject subject, const TypedRecordList<R>& before,
                 const TypedRecordList<R>& after, Differences& out) {
    // Empty slots are skipped, so at(i) is called only where a record exists. The pointers stay
    // usable because the lists are not changed during the comparison.
    auto records = [](const TypedRecordList<R>& list) {
        std::vector<const R*> all;
        all.reserve(list.records.size());
        for (int i = 0; i < list.size(); ++i)
            if (list.records[static_cast<std::size_t>(i)])
                all.push_back(&list.at(i));
        return all;
    };
    const auto idOf = [](const R& record) -> std::string_view { return record.identifier(); };
    // Shared by all pairs of this call instead of being built anew for each one, which is why
    // compare clears both before filling them.
    WrittenFields beforeFields, afterFields;
    // Both records have the same identifier, since that is what paired them, so b's stands for
    // both. A record's field differences come before its flag differences.
    const auto compare = [&](const R& b, const R& a) {
        beforeFields.clear();
        afterFields.clear();
        writtenFields(b, beforeFields);
        writtenFields(a, afterFields);
        diffFields(subject, b.identifier(), beforeFields, afterFields, out);
        diffFlags(subject, b.identifier(), writtenFlags(b), writtenFlags(a), out);
    };
    // A record without a partner gives a single difference with no field or value; its contents
    // are not listed.
    const auto whole = [&](DiffChange change, const R& record) {
        out.push_back(difference(subject, record.identifier(), change));
    };
    diffById(records(before), records(after), idOf, compare, whole);
}

// A table entry as its file holds it: an identifier with one value (the field's key
// empty), or with several (an icon's file slots).
struct EntryView {
    // A view into the rule set's own text, valid only while that entry stays as it is.
    std::string_view identifier;
    WrittenFields fields;
};
using EntryViews = std::vector<EntryView>;

void diffEntries(DiffSubject subject, const EntryViews& before, const EntryViews& after,
                 Differences& out) {
    // The pairing step works on pointers, so the views must stay alive and in place until diffById
    // returns. The temporaries diffRuleSets passes last until the end of its call, which is long
    // enough.
    auto pointers = [](const EntryViews& views) {
        std::vector<const EntryView*> all;
        all.reserve(views.size());
        for (const EntryView& view : views)
            all.push_back(&view);
        return all;
    };
    const auto idOf = [](const EntryView& view) { return view.identifier; };
    const auto compare = [&](const EntryView& b, const EntryView& a) {
        diffFields(subject, b.identifier, b.fields, a.fields, out);
    };
    const auto whole = [&](DiffChange change, const EntryView& view) {
        // A single value says what came or went; an icon's eight would say too much.
        std::string value = view.fields.size() == 1 ? view.fields.front().value : std::string();
        // The value goes to the new side for an addition and to the old side for a removal; the
        // field stays empty in both cases.
        out.push_back(change == DiffChange::Added
                          ? difference(subject, view.identifier, change, {}, {}, std::move(value))
                          : difference(subject, view.identifier, change, {}, std::move(value)));
    };
    diffById(pointers(before), pointers(after), idOf, compare, whole);
}

// The lists of the six record kinds, in the order of their subjects.
std::array<const RecordList*, 6> kindLists(const RuleSet& rules) {
    // Units stand before governments here, unlike in RuleSet::recordLists. The position in this
    // array is used as an offset into the icon subjects, so a swap would report icons under the
    // wrong kind.
    return {&rules.advances,     &rules.units,   &rules.governments,
            &rules.improvements, &rules.wonders, &rules.terrain};
}

// The display strings as records find them: the first entry of an identifier in the
// imported files, then the new names the lists made for records without one (written into
// scen_str.txt with the rule set).
EntryViews stringEntries(const RuleSet& rules) {
    EntryViews views;
    // Later entries with an identifier already seen are dropped, so a change to such a hidden
    // duplicate is not reported, and each identifier occurs at most once per side.
    std::unordered_map<std::string_view, bool> seen;
    auto add = [&](const TableEntry& entry) {
        if (seen.emplace(entry.id(), true).second)
            views.push_back({entry.id(), {{{}, quotedValue(entry.value())}}});
    };
    // A file may be imported more than once. Its entries would all be dropped as seen the second
    // time, so skipping the file only saves the walk.
    std::unordered_map<const StringFile*, bool> filesSeen;
    for (const StringFile* file : rules.names.importList) {
        if (!filesSeen.emplace(file, true).second)
            continue;
        for (const TableEntry& entry : file->entries)
            add(entry);
    }
    // Comes after the files, so that an imported entry wins over a new name with the same
    // identifier.
    for (const RecordList* list : kindLists(rules))
        for (const TableEntry& entry : list->newNames)
            add(entry);
    return views;
}

// Each icon gets a field for every slot, even one without a file name, so that the slots of two
// icons line up when diffFields pairs them by position.
EntryViews iconEntries(const RecordList& list) {
    EntryViews views;
    views.reserve(list.icons.size());
    for (const std::unique_ptr<IconEntry>& icon : list.icons) {
        if (!icon)
            continue;
        // The reference stays valid because nothing else is added to views before the slots are
        // filled.
        EntryView& view = views.emplace_back();
        view.identifier = icon->id();
        for (int s = 0; s < IconEntry::SlotCount; ++s) {
            const auto slot = static_cast<IconEntry::Slot>(s);
            view.fields.push_back({IconEntry::slotLabel(slot), quotedValue(icon->fileName(slot))});
        }
    }
    return views;
}

// The entries the table's file receives: those in use, and its none-entry.
EntryViews tableEntries(const RuleSet& rules, TableKind kind) {
    const IdTable& table = kind == TableKind::Sounds    ? rules.names.sounds
                           : kind == TableKind::Effects ? rules.names.effects
                                                        : rules.names.sprites;
    const std::string_view none = StringTable::noneIdentifier(static_cast<int>(kind));
    EntryViews views;
    for (const TableEntry& entry : table.entries) {
        // Since unused entries are left out, an entry that stays in the table but whose live count
        // falls to 0 is reported as removed, and as added when it is used again. The none-entry is
        // exempt from this.
        if (entry.live == 0 && entry.id() != none)
            continue;
        views.push_back({entry.id(),
                         {{{},
                           kind == TableKind::Sounds ? quotedValue(entry.value())
                                                     : bareValue(entry.value())}}});
    }
    return views;
}

// A movie has a single value, so one that is added or removed is reported together with its file
// name.
EntryViews movieEntries(const WonderList& wonders) {
    EntryViews views;
    for (const std::unique_ptr<MovieEntry>& movie : wonders.movies)
        views.push_back({movie->id, {{{}, quotedValue(movie->fileName)}}});
    return views;
}

} // namespace

// The result is ordered by subject as called here: records, strings, icons, tables, movies. Within
// a subject it follows the identifiers. Concepts and tile improvements are not compared as lists.
std::vector<RuleSetDifference> diffRuleSets(const RuleSet& before, const RuleSet& after) {
    Differences out;
    diffRecords(DiffSubject::Advance, before.advances, after.advances, out);
    diffRecords(DiffSubject::Unit, before.units, after.units, out);
    diffRecords(DiffSubject::Government, before.governments, after.governments, out);
    diffRecords(DiffSubject::Improvement, before.improvements, after.improvements, out);
    diffRecords(DiffSubject::Wonder, before.wonders, after.wonders, out);
    diffRecords(DiffSubject::Terrain, before.terrain, after.terrain, out);
    diffEntries(DiffSubject::String, stringEntries(before), stringEntries(after), out);
    const std::array<const RecordList*, 6> beforeLists = kindLists(before);
    const std::array<const RecordList*, 6> afterLists = kindLists(after);
    // The index selects the lists of one kind on both sides and the matching icon subject: at 1
    // the units' icons are compared and reported as UnitIcon, one past AdvanceIcon.
    for (std::size_t i = 0; i < beforeLists.size(); ++i)
        diffEntries(static_cast<DiffSubject>(static_cast<int>(DiffSubject::AdvanceIcon) + int(i)),
                    iconEntries(*beforeLists[i]), iconEntries(*afterLists[i]), out);
    diffEntries(DiffSubject::Sound, tableEntries(before, TableKind::Sounds),
                tableEntries(after, TableKind::Sounds), out);
    diffEntries(DiffSubject::Effect, tableEntries(before, TableKind::Effects),
                tableEntries(after, TableKind::Effects), out);
    diffEntries(DiffSubject::Sprite, tableEntries(before, TableKind::Sprites),
                tableEntries(after, TableKind::Sprites), out);
    diffEntries(DiffSubject::Movie, movieEntries(before.wonders), movieEntries(after.wonders), out);
    return out;
}

// Returns literals, which need no freeing. There is no default case, so compilers that check
// switches over enumerations can point out a subject added without a name; a value no case covers
// gives an empty text.
const char* subjectName(DiffSubject subject) {
    switch (subject) {
    case DiffSubject::Advance:
        return "advance";
    case DiffSubject::Unit:
        return "unit";
    case DiffSubject::Government:
        return "government";
    case DiffSubject::Improvement:
        return "improvement";
    case DiffSubject::Wonder:
        return "wonder";
    case DiffSubject::Terrain:
        return "terrain";
    case DiffSubject::String:
        return "string";
    case DiffSubject::AdvanceIcon:
        return "advance-icon";
    case DiffSubject::UnitIcon:
        return "unit-icon";
    case DiffSubject::GovernmentIcon:
        return "government-icon";
    case DiffSubject::ImprovementIcon:
        return "improvement-icon";
    case DiffSubject::WonderIcon:
        return "wonder-icon";
    case DiffSubject::TerrainIcon:
        return "terrain-icon";
    case DiffSubject::Sound:
        return "sound";
    case DiffSubject::Effect:
        return "effect";
    case DiffSubject::Sprite:
        return "sprite";
    case DiffSubject::Movie:
        return "movie";
    }
    return "";
}

// Follows subjectName: literals, and an empty text for a value no case covers.
const char* changeName(DiffChange change) {
    switch (change) {
    case DiffChange::Added:
        return "added";
    case DiffChange::Removed:
        return "removed";
    case DiffChange::Changed:
        return "changed";
    case DiffChange::FlagAdded:
        return "flag-added";
    case DiffChange::FlagRemoved:
        return "flag-removed";
    case DiffChange::FlagChanged:
        return "flag-changed";
    }
    return "";
}

// Maps a record or icon subject to its record kind. This relies on the record kinds coming first
// in the enumeration and the icon subjects following one another in the same order. For any other
// subject it returns false and leaves kind untouched.
bool subjectRecordKind(DiffSubject subject, DiffSubject& kind) {
    if (subject <= DiffSubject::Terrain) {
        kind = subject;
        return true;
    }
    if (subject >= DiffSubject::AdvanceIcon && subject <= DiffSubject::TerrainIcon) {
        // The distance from AdvanceIcon is the kind's own value: GovernmentIcon is 2 past it,
        // which is Government.
        kind = static_cast<DiffSubject>(static_cast<int>(subject) -
                                        static_cast<int>(DiffSubject::AdvanceIcon));
        return true;
    }
    return false;
}

namespace {

// The first record of list for which shows(record) holds.
template <class Shows> RuleRecord* firstRecord(RecordList& list, Shows shows) {
    // Empty slots are passed over, so shows can rely on a record being there.
    for (const std::unique_ptr<RuleRecord>& record : list.records)
        if (record && shows(*record))
            return record.get();
    return nullptr;
}

// Returns the first unit that uses the entry, though others may share it. A unit may lack a
// sprite, and single sound slots may be null, so each pointer is tested before its identifier is
// read.
RuleRecord* unitWithMedia(UnitList& units, DiffSubject subject, std::string_view identifier) {
    for (int i = 0; i < units.size(); ++i) {
        UnitRecord& unit = units.at(i);
        if (subject == DiffSubject::Sprite && unit.spriteEntry &&
            unit.spriteEntry->id() == identifier)
            return &unit;
        if (subject == DiffSubject::Sound &&
            std::any_of(unit.soundEntries.begin(), unit.soundEntries.end(),
                        [&](const TableEntry* e) { return e && e->id() == identifier; }))
            return &unit;
    }
    return nullptr;
}

} // namespace

// Finds a record to show for a difference, searching only the rule set given: what exists only in
// the other one yields null. The list is set even when no record is found, except for subjects
// that reach the default case, where it keeps the caller's value.
RuleRecord* recordOfDifference(RuleSet& rules, const RuleSetDifference& difference,
                               RecordList*& list) {
    // Indexed by the record kind, so the order must be that of DiffSubject, as in kindLists.
    const std::array<RecordList*, 6> lists = {&rules.advances,    &rules.units,
                                              &rules.governments, &rules.improvements,
                                              &rules.wonders,     &rules.terrain};
    const std::string& identifier = difference.identifier;
    DiffSubject kind = DiffSubject::Advance;
    if (subjectRecordKind(difference.subject, kind)) {
        list = lists[static_cast<std::size_t>(kind)];
        // Equality means that the subject is a record kind, so the identifier is the record's own.
        // Otherwise the subject is an icon, and the first record showing that icon stands for it.
        if (kind == difference.subject)
            return list->findRecordByName(identifier, true);
        return firstRecord(*list, [&](const RuleRecord& r) {
            return r.iconEntry && r.iconEntry->id() == identifier;
        });
    }
    switch (difference.subject) {
    case DiffSubject::String:
        // Several kinds may use the same string; the first hit in this order wins and list stays
        // at its kind. Without a hit, list is left at the last one, terrain.
        for (RecordList* named : lists) {
            list = named;
            if (RuleRecord* record = firstRecord(*named, [&](const RuleRecord& r) {
                    return r.nameEntry && r.nameEntry->id() == identifier;
                }))
                return record;
        }
        return nullptr;
    case DiffSubject::Sprite:
    case DiffSubject::Sound:
        list = &rules.units;
        return unitWithMedia(rules.units, difference.subject, identifier);
    case DiffSubject::Movie:
        list = &rules.wonders;
        return firstRecord(rules.wonders, [&](const RuleRecord& r) {
            // The cast holds because the records searched here come from the wonder list.
            const MovieEntry* movie = static_cast<const WonderRecord&>(r).movieEntry;
            return movie && movie->id == identifier;
        });
    default:
        return nullptr;
    }
}

// Builds one line that starts with subject and identifier. An added record has no value, so its
// line ends after "added"; an added string goes on with a colon and its quoted text.
std::string describeDifference(const RuleSetDifference& d) {
    // An empty value still shows, as a file would hold it.
    auto shown = [](const std::string& value) { return value.empty() ? "\"\"" : value; };
    std::string line = std::string(subjectName(d.subject)) + " " + bareValue(d.identifier);
    switch (d.change) {
    case DiffChange::Added:
    case DiffChange::Removed: {
        line += d.change == DiffChange::Added ? " added" : " removed";
        const std::string& value = d.change == DiffChange::Added ? d.newValue : d.oldValue;
        if (!value.empty())
            line += ": " + value;
        return line;
    }
    case DiffChange::Changed:
        // Entries with a single value have no field name, so their line goes straight from the
        // identifier to the old and new values.
        if (!d.field.empty())
            line += " " + d.field;
        return line + ": " + shown(d.oldValue) + " -> " + shown(d.newValue);
    case DiffChange::FlagAdded:
    case DiffChange::FlagRemoved: {
        line += " flag " + bareValue(d.field);
        line += d.change == DiffChange::FlagAdded ? " added" : " removed";
        const std::string& params = d.change == DiffChange::FlagAdded ? d.newValue : d.oldValue;
        if (!params.empty())
            line += ": " + params;
        return line;
    }
    // Both sides pass through shown, so a flag that had no parameter text before and 3 after reads
    // as "" -> 3 instead of leaving a gap.
    case DiffChange::FlagChanged:
        return line + " flag " + bareValue(d.field) + ": " + shown(d.oldValue) + " -> " +
               shown(d.newValue);
    }
    // Reached only for a change no case covers; the line then holds just the subject and the
    // identifier.
    return line;
}

} // namespace velmora
