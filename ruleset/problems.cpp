/*
 * Turns the state of a loaded rule set into one ordered list of problems. The public entry point
 * runs the checks one after another over a shared ProblemList: references that reach nothing,
 * prerequisite cycles, duplicate and unused entries, file slots that collide, and last the
 * messages of the load. The checks lean on the ReferenceIndex, which holds what each record names
 * and which entry that reached. The load messages come after the reference checks because they
 * look among the problems already gathered for the one that explains a stop. Sorting ends the
 * gathering, since it empties the problems out of the list.
 */
#include "ruleset/problems.h"

#include "ruleset/problem_list.h"
#include "ruleset/write_targets.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace velmora {

using problem_detail::PendingProblem;
using problem_detail::ProblemList;

const char* severityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

bool hasError(const std::vector<Problem>& problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [](const Problem& p) { return p.severity == Severity::Error; });
}

// Sorts positions instead of the problems themselves, then moves each problem out in that order.
// The pending problems are left moved-from, so this must be the last use of the list.
std::vector<Problem> ProblemList::sorted() {
    std::vector<std::size_t> order(pending_.size());
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](std::size_t i) {
        const PendingProblem& p = pending_[i];
        // Problems without a position come after those with one, in the order found.
        const int index = p.problem.index < 0 ? INT32_MAX : p.problem.index;
        // Kind decides first, then the group, so two icons at position 3 of different lists stay
        // with their own list instead of being mixed by position.
        return std::make_tuple(p.problem.kind, p.group, index, p.problem.field, p.problem.slot);
    };
    // Stable, because problems with equal keys, such as two load messages about files, must stay
    // in the order they were found.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<Problem> problems;
    problems.reserve(order.size());
    for (std::size_t i : order)
        problems.push_back(std::move(pending_[i].problem));
    return problems;
}

namespace {

// An empty text counts as blank too, since the search then finds nothing.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The codes for icons, sprites and movies are the same ones the load messages carry, so a missing
// entry has one code whichever way it is found.
const char* missingCode(RefKind target) {
    switch (target) {
    case RefKind::Icon:
        return "missing-icon";
    case RefKind::Sound:
        return "missing-sound";
    case RefKind::Effect:
        return "missing-effect";
    case RefKind::Sprite:
        return "missing-sprite";
    default:
        return "missing-movie";
    }
}

// Where a missing entry was named, for its text: a unit's sound slot or flag line.
std::string namedWhere(const Reference& reference) {
    // The meaning of slot depends on the field: here it is a sound key of the unit, for flags it
    // is a position in the record's flag lines.
    if (reference.field == RefField::Sound)
        return std::string(" for ") +
               UnitRecord::soundKey(static_cast<UnitRecord::Sound>(reference.slot));
    if (reference.field == RefField::Flags)
        return " in flag " + reference.record->flags[static_cast<std::size_t>(reference.slot)].name;
    return "";
}

void addUnresolvedAdvance(const Reference& reference, ProblemList& problems) {
    static const std::unordered_map<RefField, std::pair<const char*, const char*>> kWords = {
        {RefField::Prerequisites, {"unresolved-prerequisite", "Prerequisite "}},
        {RefField::Enabling, {"unresolved-enabling", "Enabling advance "}},
        {RefField::Obsolete, {"unresolved-obsolete", "Obsolete advance "}},
        {RefField::TransformAdd, {"unresolved-transform", "Transform advance "}},
        {RefField::TransformRemove, {"unresolved-transform", "Transform advance "}},
    };
    // Throws for a field that is not in the table, so a new field that can name an advance needs
    // its row here. Adding and removing a transform advance share one code.
    const auto& [code, what] = kWords.at(reference.field);
    problems.add(Severity::Error, code, reference.kind, reference.index,
                 reference.record->identifier(), reference.field, reference.slot,
                 what + std::string(reference.identifier) + " names no advance");
}

// What the references themselves show: identifiers that reach nothing, records without
// a display string.
void addReferenceProblems(const ReferenceIndex& index, ProblemList& problems) {
    for (const Reference& reference : index.references()) {
        const std::string_view id = reference.record->identifier();
        // Names are handled before the general test because a name that resolved can still be a
        // problem, when its string is blank. Only here is resolved known to point to a TableEntry.
        if (reference.field == RefField::Name) {
            const auto* name = static_cast<const TableEntry*>(reference.resolved);
            if (!name || isBlank(name->value()))
                problems.add(Severity::Warning, "missing-string", reference.kind, reference.index,
                             id, RefField::Name, 0,
                             std::string(id) + " has no display string in the string files");
            continue;
        }
        if (reference.resolved)
            continue;
        if (reference.target == RefKind::Advance) {
            addUnresolvedAdvance(reference, problems);
        } else if (reference.target != RefKind::String && reference.target != RefKind::Government) {
            // Unresolved strings and governments are passed over without a problem.
            PendingProblem& added =
                problems.add(Severity::Error, missingCode(reference.target), reference.kind,
                             reference.index, id, reference.field, reference.slot,
                             std::string("No ") + kindName(reference.target) + " entry " +
                                 std::string(reference.identifier) + namedWhere(reference));
            // Lets a load message about the same identifier find this problem and be dropped, and
            // lets the stop of the load be told with it. It has to be set before the next add,
            // which may move the pending problems and leave the reference dangling.
            added.named = reference.identifier;
        }
    }
}

// The advances on prerequisite cycles, one strongly connected set at a time (Tarjan's
// algorithm with an explicit stack, so any depth is safe).
class CycleFinder {
public:
    CycleFinder(RuleSet& rules, const ReferenceIndex& index) : rules_(rules) {
        const int n = rules.advances.size();
        requires_.resize(static_cast<std::size_t>(n));
        // Keyed by the address of the RuleRecord part, which must be the address the resolved
        // references hold; the lookup below throws for one it does not know.
        std::unordered_map<const void*, int> position;
        for (int i = 0; i < n; ++i)
            position.emplace(static_cast<const RuleRecord*>(&rules.advances.at(i)), i);
        for (const Reference& reference : index.references()) {
            // A prerequisite that names no advance gives no edge; it is reported with the
            // references and cannot be part of a cycle.
            if (reference.kind == RefKind::Advance && reference.field == RefField::Prerequisites &&
                reference.resolved)
                requires_[static_cast<std::size_t>(reference.index)].push_back(
                    position.at(reference.resolved));
        }
    }

    void addProblems(ProblemList& problems) {
        const std::size_t n = requires_.size();
        // -1 marks an advance not visited yet. Each unvisited one starts a walk, so cycles that no
        // other advance leads to are found as well.
        order_.assign(n, -1);
        low_.assign(n, 0);
        onStack_.assign(n, false);
        for (std::size_t i = 0; i < n; ++i)
            if (order_[i] < 0)
                visitFrom(static_cast<int>(i), problems);
    }

private:
    // Each step of walk is an advance and the number of its next edge to follow, which stands in
    // for the call frame of a recursive search.
    void visitFrom(int root, ProblemList& problems) {
        std::vector<std::pair<int, std::size_t>> walk{{root, 0}};
        enter(root);
        while (!walk.empty()) {
            auto& [node, next] = walk.back();
            const auto& edges = requires_[static_cast<std::size_t>(node)];
            if (next < edges.size()) {
                // The edge number moves on before the walk goes deeper, so that coming back
                // continues with the following edge.
                const int to = edges[next++];
                if (order_[static_cast<std::size_t>(to)] < 0) {
                    enter(to);
                    // May reallocate walk and so invalidate node and next; neither is used again
                    // before the next turn binds them anew.
                    walk.emplace_back(to, 0);
                } else if (onStack_[static_cast<std::size_t>(to)]) {
                    // Only an advance still on the stack can share a set with this one. One that
                    // was visited but has left the stack belongs to a closed set and is ignored.
                    lower(node, order_[static_cast<std::size_t>(to)]);
                }
                continue;
            }
            // Copied because node refers into the element that pop_back removes.
            const int done = node;
            walk.pop_back();
            // Hands the result to the advance that led here, as a return from recursion would.
            if (!walk.empty())
                lower(walk.back().first, low_[static_cast<std::size_t>(done)]);
            // Nothing reached from here leads to an earlier open advance, so this one heads its
            // set. If 0 requires 1, 1 requires 2 and 2 requires 0, the low of 2 drops to 0 and is
            // passed to 1; only 0 has low equal to order, and it closes all three.
            if (low_[static_cast<std::size_t>(done)] == order_[static_cast<std::size_t>(done)])
                closeSet(done, problems);
        }
    }
    void enter(int node) {
        order_[static_cast<std::size_t>(node)] = low_[static_cast<std::size_t>(node)] = counter_++;
        stack_.push_back(node);
        onStack_[static_cast<std::size_t>(node)] = true;
    }
    void lower(int node, int value) {
        int& low = low_[static_cast<std::size_t>(node)];
        low = std::min(low, value);
    }
    // The set is everything on the stack down to head, as sets below it in the walk were closed
    // and removed before.
    void closeSet(int head, ProblemList& problems) {
        std::vector<int> members;
        int member = -1;
        do {
            member = stack_.back();
            stack_.pop_back();
            onStack_[static_cast<std::size_t>(member)] = false;
            members.push_back(member);
        } while (member != head);
        const auto& edges = requires_[static_cast<std::size_t>(head)];
        // An advance alone in its set is on a cycle only if it requires itself.
        const bool selfLoop = std::find(edges.begin(), edges.end(), head) != edges.end();
        if (members.size() > 1 || selfLoop)
            report(members, problems);
    }
    void report(const std::vector<int>& members, ProblemList& problems);

    RuleSet& rules_;
    // For each advance, by list position, the positions of the prerequisites that resolved.
    std::vector<std::vector<int>> requires_;
    // order_ is the visit number, low_ the smallest visit number found reachable among open
    // advances, and stack_ the advances whose set is not closed yet.
    std::vector<int> order_, low_, stack_;
    std::vector<bool> onStack_;
    int counter_ = 0;
};

// One problem per cycle, on its first advance in list order, with the way round.
void CycleFinder::report(const std::vector<int>& members, ProblemList& problems) {
    // Starting from the smallest position makes the report independent of where the walk entered
    // the cycle.
    const int first = *std::min_element(members.begin(), members.end());
    const std::unordered_set<int> inSet(members.begin(), members.end());
    // The shortest way from first back to itself within the set.
    std::unordered_map<int, int> cameFrom;
    // A breadth-first search. first is not entered in cameFrom at the start, so reaching it again
    // is what ends the search.
    std::vector<int> frontier{first};
    for (std::size_t at = 0; at < frontier.size() && !cameFrom.count(first); ++at) {
        for (int to : requires_[static_cast<std::size_t>(frontier[at])]) {
            // Advances outside the set cannot lead back to first.
            if (!inSet.count(to) || cameFrom.count(to))
                continue;
            cameFrom.emplace(to, frontier[at]);
            frontier.push_back(to);
        }
    }
    std::vector<int> way{first};
    // The lookups cannot fail, because in a reported set a way back to first exists. Following
    // cameFrom gives the way backwards: for 0 requires 2, 2 requires 5, 5 requires 0 it collects
    // 0, 5, 2, and the reversal after the first element makes 0, 2, 5. An advance that requires
    // itself leaves just first.
    for (int node = cameFrom.at(first); node != first; node = cameFrom.at(node))
        way.push_back(node);
    std::reverse(way.begin() + 1, way.end());
    std::string text = "Prerequisite cycle: ";
    for (int node : way) {
        text += rules_.advances.at(node).identifier();
        text += " requires ";
    }
    text += rules_.advances.at(first).identifier();
    // A set with several cycles through it still gives this one problem, so breaking the cycle
    // shown can bring another to light.
    problems.add(Severity::Error, "advance-cycle", RefKind::Advance, first,
                 rules_.advances.at(first).identifier(), RefField::Prerequisites, 0, text);
}

// Later records or entries that have the identifier of an earlier one: lookups reach only
// the first.
template <class Items, class IdOf>
void addDuplicates(const Items& items, RefKind kind, int group, IdOf idOf, const char* noun,
                   ProblemList& problems) {
    // Holds views, so idOf must return text that outlives the loop.
    std::unordered_set<std::string_view> seen;
    int position = 0;
    for (const auto& item : items) {
        const std::string_view id = idOf(item);
        // Each repeat is reported at its own position: an identifier at 1, 4 and 6 gives problems
        // at 4 and 6.
        if (!seen.insert(id).second) {
            PendingProblem& added =
                problems.add(Severity::Error, "duplicate-identifier", kind, position, id,
                             isRecordKind(kind) ? RefField::Identifier : RefField::None, 0,
                             std::string("An earlier ") + noun +
                                 " has this identifier; only the first is ever found");
            added.group = group;
        }
        ++position;
    }
}

// What the problems of one table of entries say.
struct EntryTable {
    RefKind kind;
    int group;        // the list an icon table belongs to
    std::string noun; // "icon entry", "sound", ...
    std::string code; // of an unused entry
    std::string text; // of an unused entry
    std::string none; // the game's own none-entry, which nothing needs to name
};

// Table and icon entries keep their identifier behind an accessor, movie entries as a member.
template <class Entry> std::string_view entryId(const Entry& entry) {
    if constexpr (requires { entry.id(); })
        return entry.id();
    else
        return entry.id;
}

// Duplicates and entries nothing reaches (a later duplicate is reported as one already).
template <class Entries, class EntryOf>
void addEntryProblems(const Entries& entries, EntryOf entryOf, const EntryTable& table,
                      const ReferenceIndex& index, bool reportUnused, ProblemList& problems) {
    addDuplicates(
        entries, table.kind, table.group, [&](const auto& item) { return entryId(entryOf(item)); },
        table.noun.c_str(), problems);
    std::unordered_set<std::string_view> seen;
    int position = 0;
    for (const auto& item : entries) {
        // Must be the entry itself and not a copy, because isUsed is asked by address.
        const auto& entry = entryOf(item);
        const std::string_view id = entryId(entry);
        // The insert stands first so that the identifier is recorded whatever the other tests say;
        // for a later duplicate it fails and ends the test.
        if (seen.insert(id).second && reportUnused && id != table.none && !index.isUsed(&entry))
            problems
                .add(Severity::Warning, table.code, table.kind, position, id, RefField::None, 0,
                     table.text)
                .group = table.group;
        ++position;
    }
}

void addDuplicatesAndUnused(RuleSet& rules, const ReferenceIndex& index, ProblemList& problems) {
    auto lists = rules.recordLists();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        // The order of recordLists must match the first values of RefKind, since the position of a
        // list is taken as its kind.
        const auto kind = static_cast<RefKind>(k);
        addDuplicates(
            lists[k]->records, kind, 0, [](const auto& record) { return record->identifier(); },
            kindName(kind), problems);
    }
    // The return type is spelled out so that the owned object is passed on by reference.
    auto pointed = [](const auto& owner) -> const auto& {
        return *owner;
    };
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const EntryTable icons{RefKind::Icon,
                               static_cast<int>(k),
                               "icon entry",
                               "unused-icon",
                               std::string("No ") + kindName(static_cast<RefKind>(k)) +
                                   " names this icon",
                               ""};
        // An empty list names nothing: its icon table is what an earlier load left (a pack
        // without a concept list empties the concepts but keeps their icons).
        addEntryProblems(lists[k]->icons, pointed, icons, index, lists[k]->size() > 0, problems);
    }
    // Without the explicit reference type this would return a copy, whose address the index does
    // not know.
    auto itself = [](const TableEntry& entry) -> const TableEntry& { return entry; };
    for (TableKind table : {TableKind::Sounds, TableKind::Effects, TableKind::Sprites}) {
        // Relies on Sound, Effect and Sprite following each other in RefKind in the order of the
        // TableKind values.
        const auto kind =
            static_cast<RefKind>(static_cast<int>(RefKind::Sound) + static_cast<int>(table));
        const std::string noun = kindName(kind);
        // The none-entry stands for no sound, effect or sprite.
        const EntryTable entries{kind,
                                 0,
                                 noun,
                                 "unused-" + noun,
                                 "No unit names this " + noun,
                                 StringTable::noneIdentifier(static_cast<int>(table))};
        addEntryProblems(rules.names.table(static_cast<int>(table))->entries, itself, entries,
                         index, true, problems);
    }
    const EntryTable movies{
        RefKind::Movie, 0, "movie", "unused-movie", "No wonder names this movie", ""};
    addEntryProblems(rules.wonders.movies, pointed, movies, index, true, problems);
}

// Two slots of gamefile.txt that name one file the writer writes: the second file written
// replaces the first, and the pack does not load.
void addSharedFileSlots(const GamePaths& paths, ProblemList& problems) {
    for (const SharedFileSlot& shared : sharedFileSlots(paths)) {
        const int low = std::min(shared.first, shared.second) + 1;
        const int high = std::max(shared.first, shared.second) + 1;
        problems.add(Severity::Error, "duplicate-file-slot", RefKind::File, -1,
                     paths.fileName(shared.second), RefField::None, 0,
                     "Lines " + std::to_string(low) + " and " + std::to_string(high) +
                         " of gamefile.txt name the same file; a pack written now would hold "
                         "only one of them");
    }
}

} // namespace

// index must have been built from these same rules as they are now, since positions and entry
// addresses are compared with it.
std::vector<Problem> findProblems(RuleSet& rules, const ReferenceIndex& index,
                                  const std::vector<std::string>& loadMessages) {
    ProblemList problems;
    addReferenceProblems(index, problems);
    CycleFinder(rules, index).addProblems(problems);
    addDuplicatesAndUnused(rules, index, problems);
    addSharedFileSlots(rules.paths(), problems);
    // Needs the missing-entry problems already in the list: a message that names one of them is
    // dropped, and without them it would be added as a problem of its own.
    problem_detail::addLoadMessages(rules, loadMessages, problems);
    return problems.sorted();
}

std::vector<Problem> findProblems(RuleSet& rules, const std::vector<std::string>& loadMessages) {
    return findProblems(rules, ReferenceIndex(rules), loadMessages);
}

} // namespace velmora
