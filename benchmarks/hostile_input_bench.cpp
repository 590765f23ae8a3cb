// Hostile inputs at full size, each of which once took memory or time far beyond its size:
// a complete prerequisite graph and a chain whose every step also requires the first (the
// tree's long edges), a chain of 200,000 advances written as dot, an advance that 200,000
// others require (its dependents), and a record file of 400 MB of zeros, one endless word
// (a file left by a crash). Time and the lanes or bytes they cost grow with the input.

#include "core/recording_messages.h"
#include "core/token_reader.h"
#include "records/advance.h"
#include "ruleset/tech_tree.h"
#include "ruleset/tech_tree_export.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace velmora {
namespace {

std::string advanceId(int i) {
    return "ADVANCE_" + std::to_string(i);
}

enum class Shape { Complete, ChainToFirst, Chain, Star };

// count advances of a shape, their prerequisites resolved.
void fill(AdvanceList& advances, Shape shape, int count) {
    for (int i = 0; i < count; ++i) {
        AdvanceRecord& advance = advances.append();
        advance.id = advanceId(i);
        if (shape == Shape::Complete)
            for (int j = 0; j < i; ++j)
                advance.prerequisiteIds.push_back(advanceId(j));
        if ((shape == Shape::Chain || shape == Shape::ChainToFirst) && i > 0)
            advance.prerequisiteIds.push_back(advanceId(i - 1));
        if ((shape == Shape::ChainToFirst && i > 1) || (shape == Shape::Star && i > 0))
            advance.prerequisiteIds.push_back(advanceId(0));
    }
    advances.resolvePrerequisites();
}

void layOutHostile(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    RecordingMessages messages;
    AdvanceList advances(messages);
    fill(advances, shape, static_cast<int>(state.range(1)));
    TechTree tree;
    for (auto _ : state) {
        tree = layOutTechTree(advances);
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.counters["edges"] = static_cast<double>(tree.edges.size());
    state.counters["lanes"] = static_cast<double>(tree.lanes);
    state.counters["straight"] = tree.straightEdges;
}

BENCHMARK(layOutHostile)
    ->ArgNames({"shape", "advances"})
    ->Args({static_cast<int>(Shape::Complete), 600})
    ->Args({static_cast<int>(Shape::Complete), 3000})
    ->Args({static_cast<int>(Shape::ChainToFirst), 100'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void dotOfAChain(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fill(advances, Shape::Chain, static_cast<int>(state.range(0)));
    const TechTree tree = layOutTechTree(advances);
    for (auto _ : state)
        benchmark::DoNotOptimize(techTreeDot(tree));
    state.counters["columns"] = tree.columnCount;
}

BENCHMARK(dotOfAChain)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void resolveAStar(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fill(advances, Shape::Star, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        advances.unlinkPrerequisites();
        advances.resolvePrerequisites();
    }
    state.counters["dependents"] = static_cast<double>(advances.at(0).dependents.size());
}

BENCHMARK(resolveAStar)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// A zero-filled record file, sparse, read a window at a time as the loader reads it.
void readZeros(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    const std::filesystem::path folder = pattern;
    const std::string path = (folder / "Units.txt").string();
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file)
            std::fclose(file);
    }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(state.range(0)) << 20);
    std::size_t searched = 0;
    for (auto _ : state) {
        TokenReader reader;
        if (!reader.openInPieces(path))
            std::abort();
        for (reader.readWindow(true, 0); reader.moreToRead();)
            reader.readWindow(true, reader.tokens.count);
        searched = reader.bytesSearched();
    }
    state.counters["searched MB"] = static_cast<double>(searched >> 20);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(readZeros)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velmora
