// Loading: string files first, then the three ID tables, then for each record kind its
// icon file before its record file, because later files are resolved against earlier ones.

#include "core/parallel_tasks.h"
#include "platform/host_path.h"
#include "ruleset/held_read.h"
#include "ruleset/progress_window.h"
#include "ruleset/rule_set.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmora {

namespace {

// One file of the load, after the string files. Its progress label and its failure name
// are the file's name.
struct LoadStep {
    int position; // in gamefile.txt
    // Reads the file at its admitted path; 0 stops the load.
    std::function<int(const std::string&)> read;
    // Binds what was read (also when the name was refused); false stops the load.
    std::function<bool()> bind = {};
    // What a name refused as lying outside its folder does instead of the reading; by
    // default nothing, as for a missing file.
    std::function<void()> refused = {};
    // Files that can be read beside the others: parse reads the file at its admitted path
    // into the step's own staging place, touching nothing shared, and read then takes
    // what was staged into the rule set.
    std::function<void(const std::string&)> parse = {};
};

// What a parse leaves for its step to take.
template <class Parsed> using Staged = std::shared_ptr<Parsed>;

LoadStep tableStep(RuleSet& rules, TableKind kind) {
    // The tables admit their names themselves; a refusal is shown once all the same.
    return {StringTable::filePosition(static_cast<int>(kind)), [&rules, kind](const std::string&) {
                return rules.names.readTable(static_cast<int>(kind));
            }};
}

LoadStep iconStep(RecordList& list, int position) {
    auto parsed = std::make_shared<ParsedIcons>();
    LoadStep step{position, [&list, parsed](const std::string& path) {
                      return list.takeIconFile(std::move(*parsed), path);
                  }};
    step.parse = [parsed](const std::string& path) { *parsed = RecordList::parseIconFile(path); };
    return step;
}

// A record file, then the bindings every kind has and the kind's own (extra).
LoadStep recordStep(RuleSet& rules, RecordList& list, int position,
                    std::function<int(const std::string&)> read, std::function<bool()> extra = {}) {
    return {position, std::move(read), [&rules, &list, extra = std::move(extra)] {
                list.linkNames(rules.names);
                return list.linkIcons() != 0 && (!extra || extra());
            }};
}

// A record file parsed beside the others: parse gives its records, take takes them into
// the list.
LoadStep parsedRecordStep(RuleSet& rules, RecordList& list, int position,
                          std::function<ParsedRecords(const std::string&)> parse,
                          std::function<int(ParsedRecords)> take,
                          std::function<bool()> extra = {}) {
    auto parsed = std::make_shared<ParsedRecords>();
    LoadStep step = recordStep(
        rules, list, position,
        [parsed, take = std::move(take)](const std::string&) { return take(std::move(*parsed)); },
        std::move(extra));
    step.parse = [parsed, parse = std::move(parse)](const std::string& path) {
        *parsed = parse(path);
    };
    return step;
}

// The concept and tile-improvement lists are emptied even when their file is missing or
// refused.
LoadStep nameListStep(RuleSet& rules, RecordList& list, int position, const char* kindWord) {
    auto parsed = std::make_shared<ParsedRecords>();
    LoadStep step = recordStep(rules, list, position, [&list, parsed](const std::string& path) {
        return list.takeNameList(std::move(*parsed), path);
    });
    step.parse = [parsed, kindWord](const std::string& path) {
        *parsed = RecordList::parseNameList(path, kindWord);
    };
    step.refused = [&list] { list.records.clear(); };
    return step;
}

std::vector<LoadStep> loadSteps(RuleSet& r) {
    StringTable& names = r.names;
    return {
        tableStep(r, TableKind::Sounds),
        tableStep(r, TableKind::Effects),
        tableStep(r, TableKind::Sprites),
        iconStep(r.advances, gamefile::kAdvanceIcons),
        parsedRecordStep(
            r, r.advances, gamefile::kAdvances,
            [&r](const std::string& path) { return r.advances.parseAdvanceFile(path); },
            [&r](ParsedRecords parsed) { return r.advances.takeAdvanceFile(std::move(parsed)); }),
        iconStep(r.governments, gamefile::kGovernmentIcons),
        parsedRecordStep(r, r.governments, gamefile::kGovernments,
                         GovernmentList::parseGovernmentFile,
                         [&r](ParsedRecords parsed) {
                             return r.governments.takeGovernmentFile(std::move(parsed));
                         }),
        iconStep(r.units, gamefile::kUnitIcons),
        parsedRecordStep(
            r, r.units, gamefile::kUnits, UnitList::parseUnitFile,
            [&](ParsedRecords parsed) {
                return r.units.takeUnitFile(std::move(parsed), names, r.governments);
            },
            [&] { return r.units.linkMedia(names) != 0; }),
        iconStep(r.improvements, gamefile::kImprovementIcons),
        parsedRecordStep(
            r, r.improvements, gamefile::kImprovements, ImprovementList::parseImproveFile,
            [&r](ParsedRecords parsed) {
                return r.improvements.takeImproveFile(std::move(parsed), r.governments);
            }),
        iconStep(r.wonders, gamefile::kWonderIcons),
        {gamefile::kWonderMovies,
         [&r](const std::string& path) { return r.wonders.readMovieList(path); }},
        parsedRecordStep(
            r, r.wonders, gamefile::kWonders, WonderList::parseWonderFile,
            [&r](ParsedRecords parsed) { return r.wonders.takeWonderFile(std::move(parsed)); },
            [&r] { return r.wonders.resolveMovies() != 0; }),
        iconStep(r.terrain, gamefile::kTerrainIcons),
        parsedRecordStep(
            r, r.terrain, gamefile::kTerrain, TerrainList::parseTerrainFile,
            [&r](ParsedRecords parsed) { return r.terrain.takeTerrainFile(std::move(parsed)); }),
        iconStep(r.concepts, gamefile::kConceptIcons),
        nameListStep(r, r.concepts, gamefile::kConceptList, "CONCEPT"),
        iconStep(r.tileImprovements, gamefile::kTileImprovementIcons),
        nameListStep(r, r.tileImprovements, gamefile::kTileImprovementList, "TILEIMP"),
    };
}

// The size of the file at a game path; 0 when there is none.
std::uintmax_t fileSize(const std::string& gamePath) {
    std::error_code error;
    const std::optional<std::string> host = resolveExisting(gamePath);
    const std::uintmax_t size = host ? std::filesystem::file_size(*host, error) : 0;
    return error ? 0 : size;
}

// The parses of the load, run beside one another before their steps take them: the
// string files (each file once, however often it is imported) and the steps that have one.
// Only names admitted without a message are parsed ahead; the steps still admit them in
// order, so any refusal is shown where a serial load shows it. The biggest files are
// handed out first: the longest parse starts at once, and a file read whole (a string or
// icon file) has let go of its text and tokens before the last parses end, when nearly the
// whole rule set is held.
class ParsesAhead {
public:
    ParsesAhead(RuleSet& rules, const std::vector<LoadStep>& steps) {
        GamePaths& paths = rules.paths();
        std::vector<Parse> parses;
        std::unordered_set<const StringFile*> seen;
        for (StringFile* file : rules.names.importList) {
            if (!seen.insert(file).second || !GamePaths::isConfinedName(file->name))
                continue;
            auto parsed = std::make_shared<ParsedStringFile>();
            strings_.emplace(file, Pending<ParsedStringFile>{parses.size(), parsed});
            parses.push_back({paths.stringFilePath(file->name), [parsed](const std::string& path) {
                                  *parsed = StringTable::parseStringFile(path);
                              }});
        }
        for (const LoadStep& step : steps) {
            if (!step.parse || !GamePaths::isConfinedName(paths.fileName(step.position)))
                continue;
            steps_.emplace(&step, parses.size());
            parses.push_back({paths.ruleFilePath(step.position), step.parse});
        }
        tasks_ = std::make_unique<ParallelTasks>(biggestFirst(std::move(parses)),
                                                 ParallelTasks::threadsFor(rules.loadThreads));
    }

    // The parsed string file, once it is there.
    ParsedStringFile takeString(const StringFile& file) {
        const Pending<ParsedStringFile>& pending = strings_.at(&file);
        tasks_->wait(taskOf_[pending.parse]);
        return std::move(*pending.result);
    }
    // Whether the step was parsed ahead; if so, it is done when this returns.
    bool awaitStep(const LoadStep& step) {
        auto found = steps_.find(&step);
        if (found == steps_.end())
            return false;
        tasks_->wait(taskOf_[found->second]);
        return true;
    }

private:
    struct Parse {
        std::string path;
        std::function<void(const std::string&)> run;
    };

    // The tasks of the parses, the biggest file first (a missing one counts as empty);
    // taskOf_ maps each parse to its task.
    std::vector<std::function<void()>> biggestFirst(std::vector<Parse> parses) {
        std::vector<std::pair<std::uintmax_t, std::size_t>> bySize;
        for (std::size_t i = 0; i < parses.size(); ++i)
            bySize.emplace_back(fileSize(parses[i].path), i);
        std::stable_sort(bySize.begin(), bySize.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::function<void()>> tasks;
        taskOf_.resize(parses.size());
        for (const auto& [size, parse] : bySize) {
            taskOf_[parse] = tasks.size();
            tasks.push_back(
                [run = std::move(parses[parse].run), path = parses[parse].path] { run(path); });
        }
        return tasks;
    }

    template <class T> struct Pending {
        std::size_t parse;
        Staged<T> result;
    };
    std::unordered_map<const StringFile*, Pending<ParsedStringFile>> strings_;
    std::unordered_map<const LoadStep*, std::size_t> steps_; // to the step's parse
    std::vector<std::size_t> taskOf_;
    std::unique_ptr<ParallelTasks> tasks_;
};

// A name refused as lying outside its folder reads as a missing file: the reading is
// skipped, the bindings still run on what the list holds.
bool runStep(RuleSet& rules, const LoadStep& step, ParsesAhead& ahead) {
    std::string path;
    if (rules.paths().admittedRuleFilePath(step.position, rules.messages(), path)) {
        if (step.parse && !ahead.awaitStep(step))
            step.parse(path);
        if (!step.read(path))
            return false;
    } else if (step.refused) {
        step.refused();
    }
    return !step.bind || step.bind();
}

} // namespace

std::optional<std::string> RuleSet::loadAll() {
    ProgressWindow window(*progress_, "Loading files...");
    const std::string& importName = paths_->fileName(gamefile::kStringImportList);
    window.progress().setFileLabel(importName);
    if (!readWithinMemory(*messages_, importName, [&] { return names.readImportList(); }))
        return importName;

    const std::vector<LoadStep> steps = loadSteps(*this);
    ParsesAhead ahead(*this, steps);

    const int n = static_cast<int>(names.importList.size());
    window.progress().setRange(0, n + 20);
    std::unordered_set<const StringFile*> read;
    for (int i = 0; i < n; ++i) {
        StringFile& file = *names.importList[static_cast<std::size_t>(i)];
        window.step(i, file.name);
        // A file imported again reads as it did the first time: it is taken once.
        std::string path;
        if (read.insert(&file).second &&
            paths_->admittedStringFilePath(file.name, *messages_, path) &&
            !readWithinMemory(*messages_, file.name,
                              [&] { return names.takeStringFile(file, ahead.takeString(file)); }))
            return file.name;
    }
    // Where the new names of the last write went, unless the list imports it anyway.
    names.readScenarioStrings();

    int position = n;
    for (const LoadStep& step : steps) {
        const std::string& name = paths_->fileName(step.position);
        window.step(position++, name);
        if (!readWithinMemory(*messages_, name, [&] { return runStep(*this, step, ahead); }))
            return name;
    }
    return std::nullopt;
}

} // namespace velmora
