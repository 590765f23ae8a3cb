#pragma once
// The one container of everything the editor works on: the eight record lists and the
// name tables, with the loader, the reference validation and the scenario writer.

#include "core/game_paths.h"
#include "core/messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/improvement.h"
#include "records/record_list.h"
#include "records/terrain.h"
#include "records/unit.h"
#include "records/wonder.h"
#include "ruleset/load_stop.h"
#include "tables/string_table.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace velmora {

class RuleSet {
public:
    RuleSet(GamePaths& paths, Messages& messages, Progress& progress);
    RuleSet(const RuleSet&) = delete;
    RuleSet& operator=(const RuleSet&) = delete;

    GamePaths& paths() { return *paths_; }
    Messages& messages() { return *messages_; }
    Progress& progress() { return *progress_; }

private:
    // Declared before the lists so that they are set when the lists are built.
    GamePaths* paths_;
    Messages* messages_;
    Progress* progress_;

public:
    // In construction order; destroyed in the reverse order.
    AdvanceList advances;
    GovernmentList governments;
    UnitList units;
    ImprovementList improvements;
    WonderList wonders;
    TerrainList terrain;
    RecordList concepts;
    RecordList tileImprovements;
    StringTable names;

    // The new-name lists of the six kinds in the order scen_str.txt receives them, and the
    // name entries their records hold now.
    struct NewNames {
        std::vector<const std::list<TableEntry>*> lists;
        std::unordered_set<const TableEntry*> held;
    };
    NewNames newNames() const;

    // Every record list, in construction order.
    std::array<RecordList*, 8> recordLists() {
        return {&advances, &governments, &units,    &improvements,
                &wonders,  &terrain,     &concepts, &tileImprovements};
    }

    // At most this many threads read files beside the loader, each file on its own; with
    // 0 the loader reads every file itself, in turn. The results are the same either way.
    unsigned loadThreads = 3;

    // How the last start or load of the start sequence ended (start_sequence.h): no
    // failure when it loaded.
    LoadStop loadStop;

    // Reads every table and rule file in dependency order. Nothing on success, otherwise
    // the name of the file at which loading stopped (it may be empty when gamefile.txt
    // left the names empty).
    std::optional<std::string> loadAll();
    // Drops every resolved advance reference, so that a reload resolves afresh.
    void unlinkReferences();
    // Resolves the advance identifiers of every kind, computes total costs and reports the
    // first unresolved prerequisite and the first cycle. Always 0.
    int validateReferences();
    // Writes the whole rule set as a pack or as a scenario of a pack. Nothing when done
    // (or when the user declined to overwrite the pack), otherwise the name of the folder
    // that could not be entered or created, or of the first file that could not be
    // written. A folder of the pack that is a symbolic link, or a file that two lines of
    // gamefile.txt name, is returned before anything is written (write_targets.h).
    std::optional<std::string> writeScenario();
};

} // namespace velmora
