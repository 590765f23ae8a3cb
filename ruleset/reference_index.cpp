/*
 * Builds a flat, sorted list of the places where records name other records or table entries, and
 * answers who uses a target and who writes an identifier. rebuild gathers the references through a
 * Collector, which resolves text with the maps of Lookups, sorts them, and then makes two sorted
 * side tables of positions into the list, one by target address and one by identifier hash.
 * Queries are binary searches in those tables. Their results point into the list, so they are good
 * only until the next rebuild, and the index has to be rebuilt after the rules change.
 */
#include "ruleset/reference_index.h"

#include "records/government_references.h"
#include "records/unit_flags.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace velmora {
namespace {

// The keys are views of identifiers owned by the records and entries, so a map is usable only
// while these stay unchanged.
template <class T> using FirstOf = std::unordered_map<std::string_view, T*>;

// Identifier -> the first entry with it, as every lookup of a table takes the first.
FirstOf<TableEntry> firstEntries(std::list<TableEntry>& entries) {
    FirstOf<TableEntry> first;
    first.reserve(entries.size());
    // emplace leaves a key that is already present alone, which is what makes the first entry win.
    // The entries sit in a std::list, so their addresses hold while others are added or removed.
    for (TableEntry& entry : entries)
        first.emplace(entry.id(), &entry);
    return first;
}

template <class T> T* lookUp(const FirstOf<T>& first, std::string_view identifier) {
    auto found = first.find(identifier);
    return found == first.end() ? nullptr : found->second;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// What the identifiers of one rule set reach, gathered once per rebuild.
struct Lookups {
    explicit Lookups(RuleSet& rules)
        : advances(rules.advances.identifierIndex()),
          sounds(firstEntries(rules.names.sounds.entries)),
          effects(firstEntries(rules.names.effects.entries)),
          sprites(firstEntries(rules.names.sprites.entries)) {
        for (int i = 0; i < rules.governments.size(); ++i)
            governments.emplace(rules.governments.at(i).identifier(), &rules.governments.at(i));
        // One map spans the string files in import order, so an identifier in two files leads to
        // the entry of the earlier file.
        for (StringFile* file : rules.names.importList)
            for (TableEntry& entry : file->entries)
                strings.emplace(entry.id(), &entry);
    }

    AdvanceIndex advances;
    FirstOf<GovernmentRecord> governments;
    FirstOf<TableEntry> strings;
    FirstOf<TableEntry> sounds;
    FirstOf<TableEntry> effects;
    FirstOf<TableEntry> sprites;
};

// Gathers the references of one record at a time.
class Collector {
public:
    Collector(std::vector<Reference>& out, Lookups& lookups) : out_(out), lookups_(lookups) {}

    // Sets the record that later add calls are attributed to, so it has to come before them.
    void at(RefKind kind, int index, const RuleRecord& record) {
        kind_ = kind;
        index_ = index;
        record_ = &record;
    }
    void add(RefField field, int slot, RefKind target, std::string_view identifier,
             const void* resolved) {
        out_.push_back({kind_, index_, record_, field, slot, target, identifier, resolved});
    }
    // A table entry the record is bound to, or, unbound, the one its kept text reaches.
    void entry(RefField field, int slot, RefKind target, const TableEntry* bound,
               std::string_view kept) {
        // A bound entry supplies its own identifier, even where the kept text says something else.
        // An unbound one that reaches nothing is still recorded, with a null target.
        if (bound)
            add(field, slot, target, bound->id(), bound);
        else
            add(field, slot, target, kept, byIdentifier(target, kept));
    }
    const void* byIdentifier(RefKind target, std::string_view id) const {
        switch (target) {
        case RefKind::Advance:
            // The cast to RuleRecord comes before the conversion to void, because usesOf converts
            // a RuleRecord address as well; an address taken from the derived type need not be the
            // same.
            return static_cast<const RuleRecord*>(AdvanceList::lookup(lookups_.advances, id));
        case RefKind::Government:
            return static_cast<const RuleRecord*>(lookUp(lookups_.governments, id));
        case RefKind::String:
            return lookUp(lookups_.strings, id);
        case RefKind::Sound:
            return lookUp(lookups_.sounds, id);
        case RefKind::Effect:
            return lookUp(lookups_.effects, id);
        case RefKind::Sprite:
            return lookUp(lookups_.sprites, id);
        // Icons and movies end here; their callers look them up themselves and pass the result to
        // add.
        default:
            return nullptr;
        }
    }
    void named(RefField field, int slot, RefKind target, std::string_view id) {
        add(field, slot, target, id, byIdentifier(target, id));
    }

private:
    std::vector<Reference>& out_;
    Lookups& lookups_;
    RefKind kind_ = RefKind::File;
    int index_ = -1;
    const RuleRecord* record_ = nullptr;
};

void addNamesAndIcons(RuleSet& rules, Collector& collect) {
    auto lists = rules.recordLists();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        RecordList& list = *lists[k];
        for (int i = 0; i < list.size(); ++i) {
            RuleRecord& record = *list.records[static_cast<std::size_t>(i)];
            collect.at(static_cast<RefKind>(k), i, record);
            collect.entry(RefField::Name, 0, RefKind::String, record.nameEntry, record.id);
            if (record.iconEntry)
                collect.add(RefField::Icon, 0, RefKind::Icon, record.iconEntry->id(),
                            record.iconEntry);
            else
                collect.add(RefField::Icon, 0, RefKind::Icon, record.iconId,
                            list.findIcon(record.iconId));
        }
    }
}

void addAdvanceFields(RuleSet& rules, Collector& collect) {
    forEachAdvanceField(rules, [&](const AdvanceField& field) {
        collect.at(field.kind, field.index, field.record);
        if (!field.ids) {
            if (!field.id->empty())
                collect.named(field.field, 0, RefKind::Advance, *field.id);
            return;
        }
        const bool prerequisites = field.field == RefField::Prerequisites;
        // Slots count skipped entries too, so they stay positions in the field: in an enabling
        // list NULL, X the reference to X has slot 1.
        for (std::size_t slot = 0; slot < field.ids->size(); ++slot) {
            const std::string_view id = (*field.ids)[slot];
            // An empty prerequisite is a name the page matched to nothing; it is not written.
            if (prerequisites ? id.empty() : namesNoAdvance(id))
                continue;
            // Looked up by text instead of taken from field.resolved: an enabling or obsolete list
            // omits what it could not find, so ids A, Q, B with Q unknown have pointers a, b, and
            // slot 2 would have none.
            collect.named(field.field, static_cast<int>(slot), RefKind::Advance, id);
        }
    });
}

// The sounds and effects of a unit's flag lines, as linking binds them.
void addUnitFlagMedia(UnitRecord& unit, Collector& collect) {
    // i picks the parameter and slot is the position of the flag line; a line too short to have
    // the parameter adds nothing.
    auto param = [&](const FlagEntry& entry, int i, int slot, RefKind target) {
        if (i < entry.paramCount())
            collect.named(RefField::Flags, slot, target, entry.params[static_cast<std::size_t>(i)]);
    };
    for (std::size_t i = 0; i < unit.flags.size(); ++i) {
        const UnitFlagWord* word = findUnitFlagWord(unit.flags[i].name);
        if (!word)
            continue;
        if (word->kind == UnitFlagKind::Action) {
            // The sound and effect follow the numbers: with a numberCount of 2 they are params[2]
            // and params[3].
            param(unit.flags[i], word->numberCount, static_cast<int>(i), RefKind::Sound);
            param(unit.flags[i], word->numberCount + 1, static_cast<int>(i), RefKind::Effect);
        } else if (word->kind == UnitFlagKind::Transport && i + 1 < unit.flags.size()) {
            // The increment consumes the following line, so its name is taken as a sound and not
            // looked up as a flag word. That name and its first parameter are the two sounds, both
            // under the slot of this second line.
            const FlagEntry& sounds = unit.flags[++i];
            collect.named(RefField::Flags, static_cast<int>(i), RefKind::Sound, sounds.name);
            param(sounds, 0, static_cast<int>(i), RefKind::Sound);
        }
    }
}

void addDescription(const std::string& description, Collector& collect) {
    if (!isBlank(description))
        collect.named(RefField::Description, 0, RefKind::String, description);
}

void addUnits(RuleSet& rules, Collector& collect) {
    for (int u = 0; u < rules.units.size(); ++u) {
        UnitRecord& unit = rules.units.at(u);
        collect.at(RefKind::Unit, u, unit);
        collect.entry(RefField::Sprite, 0, RefKind::Sprite, unit.spriteEntry, unit.spriteId);
        for (int s = 0; s < UnitRecord::SoundCount; ++s)
            collect.entry(RefField::Sound, s, RefKind::Sound,
                          unit.soundEntries[static_cast<std::size_t>(s)],
                          unit.soundId(static_cast<UnitRecord::Sound>(s)));
        addUnitFlagMedia(unit, collect);
        forEachGovernmentWord(unit, [&](std::string& word, int entry) {
            collect.named(RefField::Flags, entry, RefKind::Government, word);
        });
        addDescription(unit.description, collect);
    }
}

void addImprovementsAndWonders(RuleSet& rules, Collector& collect) {
    for (int i = 0; i < rules.improvements.size(); ++i) {
        ImprovementRecord& improvement = rules.improvements.at(i);
        collect.at(RefKind::Improvement, i, improvement);
        // Any other flag word names a government only when one has it.
        forEachGovernmentWord(improvement, [&](std::string& word, int entry) {
            if (const void* government = collect.byIdentifier(RefKind::Government, word))
                collect.add(RefField::Flags, entry, RefKind::Government, word, government);
        });
        addDescription(improvement.description, collect);
    }
    for (int w = 0; w < rules.wonders.size(); ++w) {
        WonderRecord& wonder = rules.wonders.at(w);
        collect.at(RefKind::Wonder, w, wonder);
        if (wonder.movieEntry)
            collect.add(RefField::Movie, 0, RefKind::Movie, wonder.movieEntry->id,
                        wonder.movieEntry);
        else
            collect.add(RefField::Movie, 0, RefKind::Movie, wonder.movieId,
                        rules.wonders.findMovie(wonder.movieId, true));
        addDescription(wonder.description, collect);
    }
}

// Into kind, record, field and slot order, keeping the order found among equals. The sort
// runs over numbers: comparing the references themselves is several times dearer.
void sortReferences(RuleSet& rules, std::vector<Reference>& references) {
    // Numbers the records through the lists: with 3 advances and 2 governments, governments start
    // at 3 and units at 5, so kind and index become one number.
    std::array<std::uint64_t, 8> firstOfKind{};
    std::uint64_t records = 0;
    auto lists = rules.recordLists();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        firstOfKind[k] = records;
        records += static_cast<std::uint64_t>(lists[k]->size());
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    keys.reserve(references.size());
    for (std::uint32_t i = 0; i < references.size(); ++i) {
        const Reference& r = references[i];
        const std::uint64_t record =
            firstOfKind[static_cast<std::size_t>(r.kind)] + static_cast<std::uint64_t>(r.index);
        // The record takes the bits from 32 up, the field the 8 bits from 24, the slot the 24
        // below, so a slot must stay under 16777216. Record 6, Flags (11), slot 2 sorts before
        // slot 3 of the same field and before anything of record 7.
        keys.emplace_back((record << 32) | (static_cast<std::uint64_t>(r.field) << 24) |
                              static_cast<std::uint64_t>(r.slot),
                          i);
    }
    // std::sort does not keep the order of equals by itself; the position in second breaks the
    // tie, as for the two sounds of a transport line.
    std::sort(keys.begin(), keys.end());
    std::vector<Reference> sorted;
    sorted.reserve(references.size());
    for (const auto& key : keys)
        sorted.push_back(references[key.second]);
    references = std::move(sorted);
}

} // namespace

void ReferenceIndex::rebuild(RuleSet& rules) {
    references_.clear();
    Lookups lookups(rules);
    Collector collect(references_, lookups);
    addNamesAndIcons(rules, collect);
    addAdvanceFields(rules, collect);
    addUnits(rules, collect);
    addImprovementsAndWonders(rules, collect);
    // Has to precede the loop below, which stores positions in references_.
    sortReferences(rules, references_);

    byTarget_.clear();
    byIdentifier_.clear();
    for (std::uint32_t i = 0; i < references_.size(); ++i) {
        const Reference& reference = references_[i];
        // A reference that reaches nothing has no target to be found by; namedBy can still find
        // it, unless the field is Name.
        if (reference.resolved)
            byTarget_.emplace_back(reference.resolved, i);
        // Name references are kept out, so namedBy does not report a record for the string entry
        // of its display name.
        if (reference.field != RefField::Name)
            byIdentifier_.emplace_back(std::hash<std::string_view>{}(reference.identifier), i);
    }
    // Pairs compare by target first and position second, so the uses of one target lie together
    // and come out in list order.
    std::sort(byTarget_.begin(), byTarget_.end());
    std::sort(byIdentifier_.begin(), byIdentifier_.end());
}

std::vector<const Reference*> ReferenceIndex::usesOfTarget(const void* target) const {
    std::vector<const Reference*> uses;
    // Position 0 makes the smallest pair for the target, so the search lands on the first of its
    // run, or past it when there is none.
    auto first = std::lower_bound(byTarget_.begin(), byTarget_.end(),
                                  std::make_pair(target, std::uint32_t{0}));
    for (auto it = first; it != byTarget_.end() && it->first == target; ++it)
        uses.push_back(&references_[it->second]);
    return uses;
}

std::vector<const Reference*> ReferenceIndex::usesOf(const RuleRecord& record) const {
    return usesOfTarget(&record);
}

std::vector<const Reference*> ReferenceIndex::usesOf(const TableEntry& entry) const {
    return usesOfTarget(&entry);
}

std::vector<const Reference*> ReferenceIndex::usesOf(const IconEntry& entry) const {
    return usesOfTarget(&entry);
}

std::vector<const Reference*> ReferenceIndex::usesOf(const MovieEntry& entry) const {
    return usesOfTarget(&entry);
}

bool ReferenceIndex::isUsed(const void* recordOrEntry) const {
    // Lands on the first pair not below the target, which may belong to another one, so the
    // address is compared as well. Null gives false, as null targets are never entered.
    auto first = std::lower_bound(byTarget_.begin(), byTarget_.end(),
                                  std::make_pair(recordOrEntry, std::uint32_t{0}));
    return first != byTarget_.end() && first->first == recordOrEntry;
}

std::vector<const Reference*> ReferenceIndex::namedBy(std::string_view identifier) const {
    std::vector<const Reference*> places;
    const std::size_t hash = std::hash<std::string_view>{}(identifier);
    auto first = std::lower_bound(byIdentifier_.begin(), byIdentifier_.end(),
                                  std::make_pair(hash, std::uint32_t{0}));
    // Different identifiers can share a hash, so the run is walked whole and the text decides.
    for (auto it = first; it != byIdentifier_.end() && it->first == hash; ++it)
        if (references_[it->second].identifier == identifier)
            places.push_back(&references_[it->second]);
    return places;
}

} // namespace velmora
