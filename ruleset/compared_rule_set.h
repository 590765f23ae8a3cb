#pragma once
// A second rule set, loaded beside the one being edited or checked so that the two can be
// compared: on folder settings of its own, so that neither load moves the other's data
// folder, and leaving the working directory where it was.

#include "core/game_paths.h"
#include "core/messages.h"
#include "ruleset/rule_set.h"

#include <memory>
#include <string>

namespace velmora {

// The installation's own rule set (no pack), one of its packs, or a scenario of a pack.
struct RuleSetChoice {
    std::string pack;
    std::string scenario; // needs pack
};

class LoadedRuleSet {
public:
    LoadedRuleSet(const GamePaths& installation, Messages& messages, Progress& progress)
        : paths(installation), rules(paths, messages, progress) {}
    LoadedRuleSet(const LoadedRuleSet&) = delete;
    LoadedRuleSet& operator=(const LoadedRuleSet&) = delete;

    GamePaths paths;
    RuleSet rules; // on paths
};

// The chosen rule set of the installation whose paths are given, read as the start and the
// scenario flow read it: the installation, then the pack, then the scenario. The working
// directory is that installation's (where the run started). Null, after the loading's
// messages, when any step failed.
std::unique_ptr<LoadedRuleSet> loadRuleSet(const GamePaths& installation,
                                           const RuleSetChoice& choice, Messages& messages,
                                           Progress& progress);

// The same for the installation whose root is the host folder root, opened as a run that
// starts there. Null also when root cannot be entered or its paths are not readable.
std::unique_ptr<LoadedRuleSet> loadRuleSetAt(const std::string& root, const RuleSetChoice& choice,
                                             Messages& messages, Progress& progress);

} // namespace velmora
