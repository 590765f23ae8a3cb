// Total costs over a large generated advance tree: 5,000 advances, each requiring ten
// advances drawn (with a fixed seed) from those before it.

#include "core/recording_messages.h"
#include "records/advance.h"

#include <benchmark/benchmark.h>
#include <random>

namespace velmora {
namespace {

constexpr int kAdvances = 5000;
constexpr int kPrerequisites = 10;

void fillAdvances(AdvanceList& advances, bool withNegativeCost) {
    std::mt19937 random(20240611);
    for (int i = 0; i < kAdvances; ++i) {
        AdvanceRecord& advance = advances.append();
        advance.id = "ADVANCE_" + std::to_string(i);
        advance.cost = 1 + static_cast<int>(random() % 1000);
        for (int p = 0; i > 0 && p < kPrerequisites; ++p)
            advance.prerequisiteIds.push_back("ADVANCE_" +
                                              std::to_string(random() % static_cast<unsigned>(i)));
    }
    // A negative cost is summed like any other: both arguments take the same way.
    if (withNegativeCost)
        advances.at(0).cost = -1;
    advances.resolvePrerequisites();
}

void computeTotalCosts(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillAdvances(advances, state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(advances.computeTotalCosts());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(computeTotalCosts)
    ->ArgName("negativeCost")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void resolvePrerequisites(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillAdvances(advances, false);
    for (auto _ : state) {
        advances.unlinkPrerequisites();
        benchmark::DoNotOptimize(advances.resolvePrerequisites());
    }
}

BENCHMARK(resolvePrerequisites)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
