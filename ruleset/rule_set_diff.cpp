/*
 * Compares two rule sets, words the resulting differences as text and finds the record behind one
 * of them. diffRuleSets sends records and table entries through the same pairing routine,
 * diffById, which calls back for pairs and for items without a partner. The callbacks append to
 * one shared output list, so the order of the calls in diffRuleSets is the order of the report.
 * Records are compared by fields and then by flags, table entries by fields alone. Several steps
 * compute with the order of the DiffSubject values, which must therefore stay in step with the
 * arrays of record lists here.
 */
#include "ruleset/rule_set_diff.h"

#include "ruleset/flag_places.h"
#include "ruleset/written_fields.h"
#include "tables/table_entry.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velmora {

namespace {

using Differences = std::vector<RuleSetDifference>;

// The items of one subject with one identifier, on either side, in list order.
template <class Item> struct Matches {
    // Borrowed pointers into what the caller compares. A side that lacks the identifier has an
    // empty vector.
    std::vector<const Item*> before;
    std::vector<const Item*> after;
};

// The map is ordered, so differences come out sorted by identifier and not in list order. Its keys
// are views of the text that idOf refers to, which must outlive the map.
template <class Item, class IdOf>
std::map<std::string_view, Matches<Item>> matchById(const std::vector<const Item*>& before,
                                                    const std::vector<const Item*>& after,
                                                    IdOf idOf) {
    std::map<std::string_view, Matches<Item>> matches;
    for (const Item* item : before)
        matches[idOf(*item)].before.push_back(item);
    // An identifier that the first loop did not meet gets its entry here, with an empty before
    // side, and is later reported as added.
    for (const Item* item : after)
        matches[idOf(*item)].after.push_back(item);
    return matches;
}

// Pairs the k-th occurrence of an identifier on one side with the k-th on the other;
// compare(before, after) reports a pair, whole(change, item) an item without a partner.
template <class Item, class IdOf, class Compare, class Whole>
void diffById(const std::vector<const Item*>& before, const std::vector<const Item*>& after,
              IdOf idOf, Compare compare, Whole whole) {
    for (const auto& [identifier, match] : matchById(before, after, idOf)) {
        // With three items before and two after, paired is 2: two pairs are compared and the item
        // at k = 2 is reported as removed. At most one of the two loops that follow the comparison
        // has anything to do.
        const std::size_t paired = std::min(match.before.size(), match.after.size());
        for (std::size_t k = 0; k < paired; ++k)
            compare(*match.before[k], *match.after[k]);
        for (std::size_t k = paired; k < match.before.size(); ++k)
            whole(DiffChange::Removed, *match.before[k]);
        for (std::size_t k = paired; k < match.after.size(); ++k)
            whole(DiffChange::Added, *match.after[k]);
    }
}

// The identifier and field are copied into strings, so a difference does not depend on the rule
// sets or on the temporary views it was made from.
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

// Order counts here: the same lines in another order are unequal and go on to diffFlags, which may
// then find nothing to report. Passing both ends to std::equal makes lists of different lengths
// unequal without reading past the shorter one.
bool sameFlags(const std::vector<const FlagEntry*>& before,
               const std::vector<const FlagEntry*>& after) {
    return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                      [](const FlagEntry* b, const FlagEntry* a) { return *b == *a; });
}

// A record's flag lines with the line each is read as a part of (flag_places.h).
struct PlacedFlags {
    std::vector<const FlagEntry*> lines;
    // Runs parallel to lines: owners[i] is the index in lines of the line that reads lines[i], or
    // negative when line i is read on its own.
    std::vector<int> owners;
};

template <class R> PlacedFlags placedFlags(const R& record, std::vector<const FlagEntry*> lines) {
    // The lines are moved in first and the owners computed from placed.lines, because the
    // parameter no longer holds them after the move.
    PlacedFlags placed{std::move(lines), {}};
    placed.owners = flagOwners(record, placed.lines);
    return placed;
}

// A line as the k-th of its word, the way lines are paired across the two records.
struct LinePlace {
    // The occurrence counts from 0 among the lines with the same word. A plain index would not do
    // for comparing two records, as it shifts when an unrelated line is added above.
    std::string_view word;
    std::size_t occurrence = 0;
    bool operator==(const LinePlace&) const = default;
};

// For each line, the line that reads it as a part of itself, as a LinePlace; nothing for
// a line read on its own.
std::vector<std::optional<LinePlace>> ownerPlaces(const PlacedFlags& flags) {
    // The places of the whole record are worked out before an owner is looked up, so an owner may
    // stand before or after the line it reads.
    std::vector<LinePlace> places;
    places.reserve(flags.lines.size());
    std::unordered_map<std::string_view, std::size_t> seen;
    // The count is read before it is raised: the words A, B, A become (A, 0), (B, 0), (A, 1).
    for (const FlagEntry* line : flags.lines)
        places.push_back({line->name, seen[line->name]++});
    std::vector<std::optional<LinePlace>> owners(flags.lines.size());
    // The sign is tested before the cast, since a negative owner would turn into a huge index.
    for (std::size_t i = 0; i < flags.lines.size(); ++i)
        if (flags.owners[i] >= 0)
            owners[i] = places[static_cast<std::size_t>(flags.owners[i])];
    return owners;
}

// Flags by word: the k-th line of a word on one side against the k-th on the other, so
// that lines moved within the record are no difference, unless a line moved into or out of
// the line that reads it (a transport sound line, a switch block): that is one difference
// for the reading line, when both records have it. Words in the order they first appear,
// the first record's before the second's.
void diffFlags(DiffSubject subject, std::string_view identifier, const PlacedFlags& before,
               const PlacedFlags& after, Differences& out) {
    // Keeps the order of first appearance, which the unordered map beside it cannot give.
    std::vector<std::string_view> words;
    struct Lines {
        // These are indices and not pointers, because the same index also finds the line's owner
        // in beforeOwners and afterOwners.
        std::vector<std::size_t> before;
        std::vector<std::size_t> after;
    };
    std::unordered_map<std::string_view, Lines> byWord;
    auto collect = [&](const std::vector<const FlagEntry*>& flags, bool first) {
        for (std::size_t i = 0; i < flags.size(); ++i) {
            // Inserts an empty entry when the word is new and otherwise finds the existing one;
            // added is true just once for a word, so words holds no duplicates.
            auto [found, added] = byWord.try_emplace(flags[i]->name);
            if (added)
                words.push_back(flags[i]->name);
            (first ? found->second.before : found->second.after).push_back(i);
        }
    };
    collect(before.lines, true);
    collect(after.lines, false);
    const std::vector<std::optional<LinePlace>> beforeOwners = ownerPlaces(before);
    const std::vector<std::optional<LinePlace>> afterOwners = ownerPlaces(after);
    // The reading lines whose parts changed place, gathered during the comparison and reported
    // after the other flag differences of the record.
    std::vector<LinePlace> moved;
    // Notes a reading line once, however many of its parts moved, and ignores a line that had no
    // owner.
    auto readingLineMoved = [&](const std::optional<LinePlace>& owner) {
        if (!owner || std::find(moved.begin(), moved.end(), *owner) != moved.end())
            return;
        const auto reading = byWord.find(owner->word);
        // The reading line must have a partner in the other record; without one it is itself
        // reported as added or removed. An owner with occurrence 1 needs at least two lines of its
        // word on both sides.
        if (reading != byWord.end() && reading->second.before.size() > owner->occurrence &&
            reading->second.after.size() > owner->occurrence)
            moved.push_back(*owner);
    };
    for (std::string_view word : words) {
        // The lookup cannot fail, as a word enters words together with its entry in byWord, and
        // the reference stays valid because nothing is inserted from here on.
        const Lines& lines = byWord.find(word)->second;
        const std::size_t paired = std::min(lines.before.size(), lines.after.size());
        for (std::size_t k = 0; k < paired; ++k) {
            const FlagEntry& was = *before.lines[lines.before[k]];
            const FlagEntry& now = *after.lines[lines.after[k]];
            // Parameters and owner are checked independently, so one pair can give a changed flag
            // and also mark a reading line as moved.
            if (was.params != now.params)
                out.push_back(difference(subject, identifier, DiffChange::FlagChanged, word,
                                         writtenParameters(was), writtenParameters(now)));
            const std::optional<LinePlace>& wasOwner = beforeOwners[lines.before[k]];
            const std::optional<LinePlace>& nowOwner = afterOwners[lines.after[k]];
            // Two empty owners are equal, so a line read on its own in both records has not moved.
            // When a line passes from one reading line to another, both are noted, each if it has
            // a partner.
            if (wasOwner != nowOwner) {
                readingLineMoved(wasOwner);
                readingLineMoved(nowOwner);
            }
        }
        // The surplus is taken from the end of the word's lines: with three before and one after,
        // those at k = 1 and k = 2 are removed. Their owners are not looked at, since the removal
        // already tells the change.
        for (std::size_t k = paired; k < lines.before.size(); ++k)
            out.push_back(difference(subject, identifier, DiffChange::FlagRemoved, word,
                                     writtenParameters(*before.lines[lines.before[k]])));
        for (std::size_t k = paired; k < lines.after.size(); ++k)
            out.push_back(difference(subject, identifier, DiffChange::FlagAdded, word, {},
                                     writtenParameters(*after.lines[lines.after[k]])));
    }
    // The difference carries the word without its occurrence, so two moved reading lines of the
    // same word give two equal entries.
    for (const LinePlace& reading : moved)
        out.push_back(difference(subject, identifier, DiffChange::FlagMoved, reading.word));
}

// Fields in the order written; both records are of one kind, so their keys pair up.
void diffFields(DiffSubject subject, std::string_view identifier, const WrittenFields& before,
                const WrittenFields& after, Differences& out) {
    // Fields are paired by position and not by key, so the function that fills them must use the
    // same order for both records.
    const std::size_t count = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The comparison is between values as text in their written form, and the key reported is
        // the one from the before side.
        if (before[i].value != after[i].value)
            out.push_back(difference(subject, identifier, DiffChange::Changed, before[i].key,
                                     before[i].value, after[i].value));
    }
}

// Records of one kind paired by identifier; fieldsOf(record, fields) gives what the
// record's file holds besides its identifier and flags.
template <class R, class FieldsOf>
void diffRecordsOf(DiffSubject subject, const std::vector<const R*>& before,
                   const std::vector<const R*>& after, FieldsOf fieldsOf, Differences& out) {
    const auto idOf = [](const R& record) -> std::string_view { return record.identifier(); };
    // Shared by the successive pairs to reuse their memory. They must be cleared for each pair,
    // because fieldsOf appends and leftover fields would shift the pairing by position.
    WrittenFields beforeFields, afterFields;
    const auto compare = [&](const R& b, const R& a) {
        beforeFields.clear();
        afterFields.clear();
        fieldsOf(b, beforeFields);
        fieldsOf(a, afterFields);
        // Paired records have the same identifier, so the one from the before side serves for
        // both.
        diffFields(subject, b.identifier(), beforeFields, afterFields, out);
        // Where the lines are the same, no line moved either: the owners are not needed.
        std::vector<const FlagEntry*> beforeLines = writtenFlags(b);
        std::vector<const FlagEntry*> afterLines = writtenFlags(a);
        if (!sameFlags(beforeLines, afterLines))
            diffFlags(subject, b.identifier(), placedFlags(b, std::move(beforeLines)),
                      placedFlags(a, std::move(afterLines)), out);
    };
    // A record without a partner gives a single difference with no field or value; its fields and
    // flags are not listed.
    const auto whole = [&](DiffChange change, const R& record) {
        out.push_back(difference(subject, record.identifier(), change));
    };
    diffById(before, after, idOf, compare, whole);
}

template <class R>
void diffRecords(DiffSubject subject, const TypedRecordList<R>& before,
                 const TypedRecordList<R>& after, Differences& out) {
    auto records = [](const TypedRecordList<R>& list) {
        std::vector<const R*> all;
        all.reserve(list.records.size());
        // The slot itself is tested before at(i) is called, so an empty slot is skipped and not
        // dereferenced.
        for (int i = 0; i < list.size(); ++i)
            if (list.records[static_cast<std::size_t>(i)])
                all.push_back(&list.at(i));
        return all;
    };
    diffRecordsOf(
        subject, records(before), records(after),
        [](const R& record, WrittenFields& fields) { writtenFields(record, fields); }, out);
}

// The concept or tile-improvement list: each record's icon, after the list's default icon
// word, and its words, compared as flags are.
void diffNameList(DiffSubject subject, std::string_view iconKey, const RecordList& before,
                  const RecordList& after, Differences& out) {
    auto records = [](const RecordList& list) {
        std::vector<const RuleRecord*> all;
        all.reserve(list.records.size());
        for (const std::unique_ptr<RuleRecord>& record : list.records)
            if (record)
                all.push_back(record.get());
        return all;
    };
    diffRecordsOf(
        subject, records(before), records(after),
        [&](const RuleRecord& record, WrittenFields& fields) {
            // The icon is the single field of these records, so a changed icon is reported under
            // the list's default icon word.
            fields.push_back({iconKey, bareValue(record.iconId)});
        },
        out);
}

// A concept or tile-improvement list is compared, with its icons, when both rule sets
// have one: a pack never carries them, and its load leaves them empty.
bool bothHave(const RecordList& before, const RecordList& after) {
    return !before.records.empty() && !after.records.empty();
}

// Also false when both lists are empty: there is nothing to compare then, and no note is called
// for.
bool onlyOneHas(const RecordList& before, const RecordList& after) {
    return before.records.empty() != after.records.empty();
}

// A table entry as its file holds it: an identifier with one value (the field's key
// empty), or with several (an icon's file slots).
struct EntryView {
    // A view into the rule set's own entry, so an EntryView must not outlive the rule set it was
    // made from.
    std::string_view identifier;
    WrittenFields fields;
};
using EntryViews = std::vector<EntryView>;

void diffEntries(DiffSubject subject, const EntryViews& before, const EntryViews& after,
                 Differences& out) {
    // diffById works on pointers, so it is given the addresses of the views. The vectors are not
    // changed while these are in use, which would invalidate them.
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
        // An added value goes into newValue and a removed one into oldValue, which is where
        // describeDifference looks for it.
        out.push_back(change == DiffChange::Added
                          ? difference(subject, view.identifier, change, {}, {}, std::move(value))
                          : difference(subject, view.identifier, change, {}, std::move(value)));
    };
    diffById(pointers(before), pointers(after), idOf, compare, whole);
}

// The lists of the six record kinds, in the order of their subjects.
std::array<const RecordList*, 6> kindLists(const RuleSet& rules) {
    // The order must match the subjects from Advance to Terrain, because diffRuleSets adds the
    // index in this array to AdvanceIcon to get the icon subject.
    return {&rules.advances,     &rules.units,   &rules.governments,
            &rules.improvements, &rules.wonders, &rules.terrain};
}

// The display strings as records find them: the first entry of an identifier in the
// imported files, then the new names the lists made for records without one (written into
// scen_str.txt with the rule set).
EntryViews stringEntries(const RuleSet& rules) {
    EntryViews views;
    // Used as a set: the flag is not read, and emplace succeeds for the first entry of an
    // identifier alone. Later entries with the same identifier are dropped.
    std::unordered_map<std::string_view, bool> seen;
    auto add = [&](const TableEntry& entry) {
        if (seen.emplace(entry.id(), true).second)
            views.push_back({entry.id(), {{{}, quotedValue(entry.value())}}});
    };
    // The import list may name a file more than once. A second pass would add nothing, since its
    // identifiers have been seen, so this merely saves the work.
    std::unordered_map<const StringFile*, bool> filesSeen;
    for (const StringFile* file : rules.names.importList) {
        if (!filesSeen.emplace(file, true).second)
            continue;
        for (const TableEntry& entry : file->entries)
            add(entry);
    }
    // The new names as a write would put them into scen_str.txt.
    const RuleSet::NewNames newNames = rules.newNames();
    // Added after the imported files, so an imported entry wins over a new name with the same
    // identifier.
    for (const TableEntry* entry : currentNewNames(newNames.lists, newNames.held))
        add(*entry);
    return views;
}

EntryViews iconEntries(const RecordList& list) {
    EntryViews views;
    views.reserve(list.icons.size());
    for (const std::unique_ptr<IconEntry>& icon : list.icons) {
        if (!icon)
            continue;
        EntryView& view = views.emplace_back();
        view.identifier = icon->id();
        // The slots are filled in numeric order on both sides, as diffFields pairs them by
        // position.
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
        // An entry that is in use on one side only is therefore reported as added or removed, even
        // if both tables hold it. The none-entry is kept whatever its live count.
        if (entry.live == 0 && entry.id() != none)
            continue;
        // Sounds are quoted and the other two kinds are bare. The field key stays empty, so a
        // change is described by the entry's identifier alone.
        views.push_back({entry.id(),
                         {{{},
                           kind == TableKind::Sounds ? quotedValue(entry.value())
                                                     : bareValue(entry.value())}}});
    }
    return views;
}

EntryViews movieEntries(const WonderList& wonders) {
    EntryViews views;
    for (const std::unique_ptr<MovieEntry>& movie : wonders.movies)
        views.push_back({movie->id, {{{}, quotedValue(movie->fileName)}}});
    return views;
}

} // namespace

// The direction matters: what after alone has is added, and what before alone has is removed.
// Neither rule set is changed.
std::vector<RuleSetDifference> diffRuleSets(const RuleSet& before, const RuleSet& after) {
    Differences out;
    diffRecords(DiffSubject::Advance, before.advances, after.advances, out);
    diffRecords(DiffSubject::Unit, before.units, after.units, out);
    diffRecords(DiffSubject::Government, before.governments, after.governments, out);
    diffRecords(DiffSubject::Improvement, before.improvements, after.improvements, out);
    diffRecords(DiffSubject::Wonder, before.wonders, after.wonders, out);
    diffRecords(DiffSubject::Terrain, before.terrain, after.terrain, out);
    // Decided once from the records, since the same answer governs both the records here and their
    // icons further down.
    const bool concepts = bothHave(before.concepts, after.concepts);
    const bool tileImprovements = bothHave(before.tileImprovements, after.tileImprovements);
    if (concepts)
        diffNameList(DiffSubject::Concept, "CONCEPT_DEFAULT_ICON", before.concepts, after.concepts,
                     out);
    if (tileImprovements)
        diffNameList(DiffSubject::TileImprovement, "TILEIMP_DEFAULT_ICON", before.tileImprovements,
                     after.tileImprovements, out);
    diffEntries(DiffSubject::String, stringEntries(before), stringEntries(after), out);
    const std::array<const RecordList*, 6> beforeLists = kindLists(before);
    const std::array<const RecordList*, 6> afterLists = kindLists(after);
    // With i = 0 the subject is AdvanceIcon, with i = 1 it is UnitIcon and with i = 5 TerrainIcon.
    // This needs the six icon subjects to be consecutive and in the order of kindLists.
    for (std::size_t i = 0; i < beforeLists.size(); ++i)
        diffEntries(static_cast<DiffSubject>(static_cast<int>(DiffSubject::AdvanceIcon) + int(i)),
                    iconEntries(*beforeLists[i]), iconEntries(*afterLists[i]), out);
    if (concepts)
        diffEntries(DiffSubject::ConceptIcon, iconEntries(before.concepts),
                    iconEntries(after.concepts), out);
    if (tileImprovements)
        diffEntries(DiffSubject::TileImprovementIcon, iconEntries(before.tileImprovements),
                    iconEntries(after.tileImprovements), out);
    diffEntries(DiffSubject::Sound, tableEntries(before, TableKind::Sounds),
                tableEntries(after, TableKind::Sounds), out);
    diffEntries(DiffSubject::Effect, tableEntries(before, TableKind::Effects),
                tableEntries(after, TableKind::Effects), out);
    diffEntries(DiffSubject::Sprite, tableEntries(before, TableKind::Sprites),
                tableEntries(after, TableKind::Sprites), out);
    diffEntries(DiffSubject::Movie, movieEntries(before.wonders), movieEntries(after.wonders), out);
    return out;
}

// The counterpart of the bothHave tests in diffRuleSets: it names a list that was left out because
// one side is empty, so that silence about it is not taken for equality.
std::vector<std::string> listsNotCompared(const RuleSet& before, const RuleSet& after) {
    std::vector<std::string> lists;
    if (onlyOneHas(before.concepts, after.concepts))
        lists.push_back("concepts");
    if (onlyOneHas(before.tileImprovements, after.tileImprovements))
        lists.push_back("tile improvements");
    return lists;
}

std::string notComparedNote(const std::vector<std::string>& lists) {
    if (lists.empty())
        return {};
    std::string named;
    // The first name gets no separator. With both lists the text reads "Note: concepts and tile
    // improvements were not compared", followed by the reason.
    for (const std::string& list : lists)
        named += (named.empty() ? "" : " and ") + list;
    return "Note: " + named + " were not compared, as only one of the rule sets has them";
}

const char* subjectName(DiffSubject subject) {
    // There is no default label, so compilers that check switches over enumerations can warn when
    // a new subject has no name here.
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
    case DiffSubject::Concept:
        return "concept";
    case DiffSubject::TileImprovement:
        return "tileimp";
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
    case DiffSubject::ConceptIcon:
        return "concept-icon";
    case DiffSubject::TileImprovementIcon:
        return "tileimp-icon";
    case DiffSubject::Sound:
        return "sound";
    case DiffSubject::Effect:
        return "effect";
    case DiffSubject::Sprite:
        return "sprite";
    case DiffSubject::Movie:
        return "movie";
    }
    // Reached only for a value outside the cases above.
    return "";
}

// Fixed words for the kinds of change. describeDifference does not use them but phrases its own
// text.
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
    case DiffChange::FlagMoved:
        return "flag-moved";
    }
    return "";
}

// Gives the record kind a subject belongs to: a record subject is its own kind, and an icon
// subject maps to the kind that uses the icon. For other subjects, including concept and
// tile-improvement icons, it returns false and leaves kind untouched.
bool subjectRecordKind(DiffSubject subject, DiffSubject& kind) {
    if (subject <= DiffSubject::Terrain) {
        kind = subject;
        return true;
    }
    if (subject >= DiffSubject::AdvanceIcon && subject <= DiffSubject::TerrainIcon) {
        // Relies on the icons following the same order as the kinds: UnitIcon lies 1 after
        // AdvanceIcon, and the result 1 is Unit when the kinds count from 0.
        kind = static_cast<DiffSubject>(static_cast<int>(subject) -
                                        static_cast<int>(DiffSubject::AdvanceIcon));
        return true;
    }
    return false;
}

namespace {

// The first record of list for which shows(record) holds.
template <class Shows> RuleRecord* firstRecord(RecordList& list, Shows shows) {
    // The slot is tested before shows is called, so the predicate can take a record for granted.
    // The list keeps ownership of the record returned.
    for (const std::unique_ptr<RuleRecord>& record : list.records)
        if (record && shows(*record))
            return record.get();
    return nullptr;
}

// The first unit in list order wins when several share the entry. A unit has one sprite entry but
// several sound entries, any of which may match, and either kind may be null.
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

// Looks in the given rule set alone, so whether an added or removed item is found depends on which
// of the two sets is passed. The result may be null, and list may be set even then, so test the
// record before relying on list.
RuleRecord* recordOfDifference(RuleSet& rules, const RuleSetDifference& difference,
                               RecordList*& list) {
    // Indexed by the record kind, so the order has to follow the subjects from Advance to Terrain.
    const std::array<RecordList*, 6> lists = {&rules.advances,    &rules.units,
                                              &rules.governments, &rules.improvements,
                                              &rules.wonders,     &rules.terrain};
    const std::string& identifier = difference.identifier;
    DiffSubject kind = DiffSubject::Advance;
    if (subjectRecordKind(difference.subject, kind)) {
        list = lists[static_cast<std::size_t>(kind)];
        // Equal for a record subject, whose identifier names the record itself. For an icon
        // subject the identifier is the icon's, so the first record using that icon is taken.
        if (kind == difference.subject)
            return list->findRecordByName(identifier, true);
        return firstRecord(*list, [&](const RuleRecord& r) {
            return r.iconEntry && r.iconEntry->id() == identifier;
        });
    }
    switch (difference.subject) {
    // A display string does not tell which kind it belongs to, so the six lists are searched in
    // turn. list is set before each search and so matches the record returned; without a match it
    // is left at the terrain list.
    case DiffSubject::String:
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
        // The cast to WonderRecord is valid because the wonder list is the one being searched.
        return firstRecord(rules.wonders, [&](const RuleRecord& r) {
            const MovieEntry* movie = static_cast<const WonderRecord&>(r).movieEntry;
            return movie && movie->id == identifier;
        });
    // Effects, concepts, tile improvements and the icons of the latter two lead to no record, and
    // list stays as the caller passed it.
    default:
        return nullptr;
    }
}

std::string describeDifference(const RuleSetDifference& d) {
    // An empty value still shows, as a file would hold it.
    auto shown = [](const std::string& value) { return value.empty() ? "\"\"" : value; };
    std::string line = std::string(subjectName(d.subject)) + " " + bareValue(d.identifier);
    switch (d.change) {
    case DiffChange::Added:
    case DiffChange::Removed: {
        line += d.change == DiffChange::Added ? " added" : " removed";
        // Only the side that exists carries a value. Records and icons carry none, so their line
        // ends after the word, without a colon.
        const std::string& value = d.change == DiffChange::Added ? d.newValue : d.oldValue;
        if (!value.empty())
            line += ": " + value;
        return line;
    }
    case DiffChange::Changed:
        // The field is empty for entries with a single value. With field Cost and values 3 and 4
        // the line ends in " Cost: 3 -> 4", without a field in ": 3 -> 4".
        if (!d.field.empty())
            line += " " + d.field;
        return line + ": " + shown(d.oldValue) + " -> " + shown(d.newValue);
    case DiffChange::FlagAdded:
    case DiffChange::FlagRemoved: {
        line += " flag " + bareValue(d.field);
        line += d.change == DiffChange::FlagAdded ? " added" : " removed";
        // A flag without parameters ends the line here, with no colon after it.
        const std::string& params = d.change == DiffChange::FlagAdded ? d.newValue : d.oldValue;
        if (!params.empty())
            line += ": " + params;
        return line;
    }
    // Either side may be empty when a flag gains or loses its parameters, and shown then prints a
    // pair of quotes so that the arrow has text on both sides.
    case DiffChange::FlagChanged:
        return line + " flag " + bareValue(d.field) + ": " + shown(d.oldValue) + " -> " +
               shown(d.newValue);
    // The field holds the word of the reading line, so the text names that line and not the part
    // that changed place.
    case DiffChange::FlagMoved:
        return line + " flags: " + bareValue(d.field) + " moved";
    }
    return line;
}

} // namespace velmora
