// Total costs over large generated advance trees: 5,000 and 20,000 advances, each
// requiring ten advances drawn (with a fixed seed) from those before it, so that nearly
// every advance depends on most of the ones before it. Besides the time, each run reports
// peakBytes: the most memory the computation held at once beyond what was allocated before
// it started, counted by the allocation functions below.

#include "core/recording_messages.h"
#include "records/advance.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* countedAllocation(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const std::size_t live =
        liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
        malloc_usable_size(block);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return block;
}

void countedRelease(void* block) noexcept {
    if (!block)
        return;
    liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* block) noexcept {
    countedRelease(block);
}
void operator delete[](void* block) noexcept {
    countedRelease(block);
}
void operator delete(void* block, std::size_t) noexcept {
    countedRelease(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    countedRelease(block);
}

namespace velmora {
namespace {

constexpr int kPrerequisites = 10;

void fillAdvances(AdvanceList& advances, int count, bool withNegativeCost) {
    std::mt19937 random(20240611);
    for (int i = 0; i < count; ++i) {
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

// Bytes the computation holds at most at once, beyond what was live when it started.
double peakBytesOfOneComputation(AdvanceList& advances) {
    const std::size_t before = liveBytes.load();
    peakBytes.store(before);
    benchmark::DoNotOptimize(advances.computeTotalCosts());
    return static_cast<double>(peakBytes.load() - before);
}

void computeTotalCosts(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillAdvances(advances, static_cast<int>(state.range(0)), state.range(1) != 0);
    state.counters["peakBytes"] = peakBytesOfOneComputation(advances);
    for (auto _ : state) {
        benchmark::DoNotOptimize(advances.computeTotalCosts());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(computeTotalCosts)
    ->ArgNames({"advances", "negativeCost"})
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void resolvePrerequisites(benchmark::State& state) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    fillAdvances(advances, 5000, false);
    for (auto _ : state) {
        advances.unlinkPrerequisites();
        benchmark::DoNotOptimize(advances.resolvePrerequisites());
    }
}

BENCHMARK(resolvePrerequisites)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
