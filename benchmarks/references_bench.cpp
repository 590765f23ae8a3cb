// The reference index and the problem list on an installation fifty times the sample's
// size: building both after a change (the editor rebuilds them after each Apply, New,
// Delete and rename), and the uses of one record, which the "Used by" list of the shown
// record asks for at each step.

#include "benchmarks/fifty_fold.h"
#include "ruleset/problems.h"
#include "ruleset/reference_index.h"

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

bench::FiftyFoldSample& sample() {
    static bench::FiftyFoldSample big;
    return big;
}

bool ready(benchmark::State& state) {
    if (sample().ok)
        return true;
    state.SkipWithError("the sample installation did not load");
    return false;
}

void BM_BuildReferenceIndex(benchmark::State& state) {
    if (!ready(state))
        return;
    ReferenceIndex index;
    for (auto _ : state) {
        index.rebuild(*sample().rules);
        benchmark::DoNotOptimize(index.references().data());
    }
    state.counters["references"] = static_cast<double>(index.references().size());
}
BENCHMARK(BM_BuildReferenceIndex)->Unit(benchmark::kMillisecond);

void BM_BuildIndexAndProblems(benchmark::State& state) {
    if (!ready(state))
        return;
    std::size_t found = 0;
    for (auto _ : state) {
        const ReferenceIndex index(*sample().rules);
        found = findProblems(*sample().rules, index, sample().messages.shown).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["problems"] = static_cast<double>(found);
}
BENCHMARK(BM_BuildIndexAndProblems)->Unit(benchmark::kMillisecond);

// Stepping through the advances, as the Advances page does, asking for each one's uses.
void BM_UsesOfOneRecord(benchmark::State& state) {
    if (!ready(state))
        return;
    const ReferenceIndex index(*sample().rules);
    const AdvanceList& advances = sample().rules->advances;
    int shown = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.usesOf(advances.at(shown)).size());
        shown = (shown + 1) % advances.size();
    }
}
BENCHMARK(BM_UsesOfOneRecord)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora
