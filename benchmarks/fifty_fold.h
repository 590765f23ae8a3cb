#pragma once
// An installation fifty times the sample's size, for the benchmarks: the sample is loaded
// and every advance, unit, government, improvement, wonder and terrain repeated fifty times
// (each copy with its own name and icon entry, requiring and enabled by the advances of
// its own copy), so lists, dependents, references and look-ups all grow fifty-fold.

#include "benchmarks/replicated_sample.h"
#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "platform/file_system.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::bench {

constexpr int kCopies = 50;

// The sample made fifty times its size.
inline bool replicateFiftyFold(RuleSet& rules) {
    return replicateSample(rules, kCopies);
}

// The sample installation (of the source tree, or a copy of it), loaded and made fifty
// times its size.
struct FiftyFoldSample {
    explicit FiftyFoldSample(const std::string& folder = VELMORA_SOURCE_DIR "/examples") {
        changeDirectory(folder);
        ok = openInstallation(paths, messages) == 1;
        rules = std::make_unique<RuleSet>(paths, messages, progress);
        ok = ok && loadInstallation(*rules) == 1 && replicateFiftyFold(*rules);
    }

    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    std::unique_ptr<RuleSet> rules;
    bool ok = false;
};

} // namespace velmora::bench
