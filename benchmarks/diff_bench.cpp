// Comparing two installations fifty times the sample's size (about 2,300 advances and the
// other kinds alike), the second with a field changed in every seventh unit and every
// eleventh advance and a flag dropped from every thirteenth wonder. Measured: the
// comparison alone, beyond the loading of both.

#include "benchmarks/replicated_sample.h"
#include "core/recording_messages.h"
#include "platform/file_system.h"
#include "ruleset/compared_rule_set.h"
#include "ruleset/rule_set_diff.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace velmora {
namespace {

constexpr int kCopies = 50;

struct TwoInstallations {
    TwoInstallations() {
        changeDirectory(VELMORA_SOURCE_DIR "/examples");
        before = loadRuleSetAt(".", {}, messages, progress);
        after = loadRuleSetAt(".", {}, messages, progress);
        ok = before && after && bench::replicateSample(before->rules, kCopies) &&
             bench::replicateSample(after->rules, kCopies);
        if (!ok)
            return;
        RuleSet& changed = after->rules;
        for (int i = 0; i < changed.units.size(); i += 7)
            ++changed.units.at(i).attack;
        for (int i = 0; i < changed.advances.size(); i += 11)
            changed.advances.at(i).cost += 5;
        for (int i = 0; i < changed.wonders.size(); i += 13)
            if (!changed.wonders.at(i).flags.empty())
                changed.wonders.at(i).flags.pop_back();
    }

    RecordingMessages messages;
    NoProgress progress;
    std::unique_ptr<LoadedRuleSet> before;
    std::unique_ptr<LoadedRuleSet> after;
    bool ok = false;
};

TwoInstallations& installations() {
    static TwoInstallations both;
    return both;
}

void BM_DiffFiftyTimesTheSample(benchmark::State& state) {
    TwoInstallations& both = installations();
    if (!both.ok) {
        state.SkipWithError("the sample did not load");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<RuleSetDifference> differences =
            diffRuleSets(both.before->rules, both.after->rules);
        found = differences.size();
        benchmark::DoNotOptimize(differences.data());
    }
    state.counters["advances"] = both.after->rules.advances.size();
    state.counters["units"] = both.after->rules.units.size();
    state.counters["differences"] = static_cast<double>(found);
}
BENCHMARK(BM_DiffFiftyTimesTheSample)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
