#pragma once
// Advances (technologies): the records of Advance.txt, the fixed table of technology
// branches, and the computations over the whole list: resolving prerequisites (which
// also fills the dependents), and total costs with detection of prerequisite cycles.

#include "core/messages.h"
#include "core/packed_string_list.h"
#include "records/dependent_list.h"
#include "records/field_table.h"
#include "records/record_list.h"
#include "records/rule_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

struct AdvanceBranch {
    std::string key;         // BRANCH_PHYSICAL_SCIENCE, ...
    std::string displayName; // Physical Science, ...
};

struct AdvanceRecord : RuleRecord {
    const AdvanceBranch* branch = nullptr;
    // The branch key as read (or as set by the page). Kept so that a key the table does
    // not know survives a save.
    std::string branchKey;
    // Slot i of prerequisites belongs to slot i of prerequisiteIds; a slot is null when
    // its identifier named no advance. prerequisites is sized by resolvePrerequisites.
    std::vector<AdvanceRecord*> prerequisites;
    PackedStringList prerequisiteIds;
    int ageIndex = 0;
    int powerPoints = 0;
    int totalCost = 0; // computed, never read or written
    int pollutionSizeModifier = 0;
    int pollutionProductionModifier = 0;
    // Every record (of any kind) that needs this advance, each at most once.
    DependentList dependents;
    int visited = 0;

    int prerequisiteCount() const { return static_cast<int>(prerequisiteIds.size()); }
    int dependentCount() const { return static_cast<int>(dependents.size()); }

    // What one walk from this advance finds: the exact sum of the costs of the advances it
    // visits (this one and every advance reachable through prerequisites not visited
    // before, each once), and whether it comes back to root. Nothing when this advance is
    // visited already. Uses and sets the visited marks; walks with an explicit stack, so
    // any depth is safe.
    struct CostWalk {
        std::int64_t sum = 0;
        bool reachesRoot = false;
        // The total cost the walk gives: -1 when it came back to root (a cycle), else the
        // sum clamped to the int range.
        int total() const;
    };
    CostWalk accumulateCost(const AdvanceRecord* root);

    // 1 when added, 0 when the record is already a dependent.
    int addDependent(RuleRecord* record);
    // 1 when removed (later entries move forward), 0 when it was not a dependent.
    int removeDependent(const RuleRecord* record);

    // Makes this a copy of other (the name and icon entries' contents go into this
    // record's own entries); totalCost is not copied, loadedFromFile becomes 0.
    void copyFrom(const AdvanceRecord& other);
};

// Identifier -> first advance in list order with it, for resolving many references.
using AdvanceIndex = std::unordered_map<std::string_view, AdvanceRecord*>;

// Every field of Advance.txt, in the file's order; the flag words follow them. The rows
// the reader takes at their places, by index:
FieldTable<AdvanceRecord> advanceFields();
inline constexpr std::size_t kAdvanceIconRow = 0;
inline constexpr std::size_t kAdvanceBranchRow = 1;
inline constexpr std::size_t kAdvancePrerequisitesRow = 2;
inline constexpr std::size_t kAdvanceAgeIndexRow = 3;
inline constexpr std::size_t kAdvanceCostRow = 7;

class AdvanceList : public TypedRecordList<AdvanceRecord> {
public:
    static constexpr int kBranchCount = 12;

    explicit AdvanceList(Messages& messages);

    // The twelve branches in the order of the page's branch box; never changed.
    const std::array<AdvanceBranch, kBranchCount> branches;

    // 1 when read or when the file cannot be opened (list unchanged), 0 when the text
    // breaks the grammar (the records read so far stay).
    int readAdvanceFile(std::string_view path);
    // readAdvanceFile in two halves: the parse touches only the file and the branches (which
    // never change), so it may run beside other parses; the take fills the list.
    ParsedRecords parseAdvanceFile(std::string_view path) const;
    int takeAdvanceFile(ParsedRecords parsed);
    // 1 when written, 0 when the file cannot be created.
    int writeAdvanceFile(std::string_view path);

    // The first branch whose key (byKey) or display name equals text, or null.
    const AdvanceBranch* findBranch(std::string_view text, bool byKey) const;

    // Fills every prerequisite slot and the dependents; returns the last advance with a
    // prerequisite identifier that names no advance, or null.
    AdvanceRecord* resolvePrerequisites();
    // Empties every advance's prerequisite references and its dependents.
    void unlinkPrerequisites();
    // Sets totalCost of every advance: the exact sum of its own cost and the costs of every
    // advance it depends on, each once, clamped to the int range; -1 for an advance that
    // lies on a prerequisite cycle. Returns the last advance in list order on a cycle, or
    // null. A negative or overflowing sum is not a cycle.
    AdvanceRecord* computeTotalCosts();
    void clearVisited();
    // computeTotalCosts done literally: clearVisited and accumulateCost for each advance.
    // Slower; used where the fast computation cannot be.
    AdvanceRecord* computeTotalCostsOnRecords();

    // The first advance with that identifier (its name entry's, or its id before
    // linking), or null. For single lookups; use identifierIndex for many.
    AdvanceRecord* findAdvance(std::string_view identifier);
    // Identifier -> first advance with it. The keys view the advances' identifiers, so
    // the index is valid until an advance is renamed, added or removed.
    AdvanceIndex identifierIndex();
    // Lookup in an index built by identifierIndex; null when absent.
    static AdvanceRecord* lookup(const AdvanceIndex& index, std::string_view identifier);

private:
    AdvanceRecord& advanceAt(std::size_t i) { return static_cast<AdvanceRecord&>(*records[i]); }
};

// For the other kinds' resolveAdvances: appends to refs the advance each identifier names
// (identifiers naming none are skipped) and, when dependent is given, enters it once into
// each found advance's dependents.
void resolveAdvanceIds(const AdvanceIndex& index, const PackedStringList& ids,
                       std::vector<AdvanceRecord*>& refs, RuleRecord* dependent);

} // namespace velmora
