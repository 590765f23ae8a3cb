// The tech tree's layout over the sample's advances copied fifty times (about 2,300
// advances): the copies side by side, and chained (every fifth advance of a copy also
// requires its namesake in the copy before, so chains run through all the copies and
// many edges span several columns).

#include "core/recording_messages.h"
#include "records/advance.h"
#include "ruleset/tech_tree.h"
#include "ruleset/tech_tree_export.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace velmora {
namespace {

constexpr int kCopies = 50;
constexpr int kChainEvery = 5;

std::string copyId(std::string_view id, int copy) {
    return std::string(id) + "_" + std::to_string(copy);
}

void fillCopies(AdvanceList& advances, bool chained) {
    RecordingMessages quiet;
    AdvanceList sample(quiet);
    sample.readAdvanceFile(VELMORA_SOURCE_DIR "/examples/ctp_data/gamedata/english/Advance.txt");
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int i = 0; i < sample.size(); ++i) {
            const AdvanceRecord& original = sample.at(i);
            AdvanceRecord& advance = advances.append();
            advance.id = copyId(original.id, copy);
            for (std::string_view prerequisite : original.prerequisiteIds)
                advance.prerequisiteIds.push_back(copyId(prerequisite, copy));
            if (chained && copy > 0 && i % kChainEvery == 0)
                advance.prerequisiteIds.push_back(copyId(original.id, copy - 1));
        }
    }
    advances.resolvePrerequisites();
}

void layOut(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillCopies(advances, state.range(0) != 0);
    int crossings = 0;
    for (auto _ : state) {
        const TechTree tree = layOutTechTree(advances);
        crossings = tree.crossings;
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.counters["advances"] = advances.size();
    state.counters["crossings"] = crossings;
}

BENCHMARK(layOut)->ArgName("chained")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void writeSvg(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillCopies(advances, true);
    const TechTree tree = layOutTechTree(advances);
    for (auto _ : state)
        benchmark::DoNotOptimize(techTreeSvg(tree));
}

BENCHMARK(writeSvg)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
