// Total costs of advances. An advance's total is the exact sum of its own cost and the
// costs of everything it depends on, each counted once, clamped to the int range; it is -1
// only when the advance can be reached from itself through prerequisites. Sums are kept
// in 64 bits, so neither the order of adding nor a negative cost changes a total. The
// walks use explicit stacks: prerequisite chains may be as deep as the file is long.

#include "records/advance.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

int clampToInt(std::int64_t sum) {
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// The resolved prerequisite graph by list position: the prerequisites of advance i are
// slots[firstSlot[i] .. firstSlot[i + 1]).
struct CostGraph {
    std::size_t size = 0;
    std::vector<std::size_t> firstSlot;
    std::vector<std::size_t> slots;
    std::vector<int> costs;

    std::size_t begin(std::size_t node) const { return firstSlot[node]; }
    std::size_t end(std::size_t node) const { return firstSlot[node + 1]; }
};

// The strongly connected components of the graph (iterative Tarjan). Components are
// numbered so that every component a component depends on has a smaller number.
struct Components {
    std::vector<std::size_t> of; // component of each advance
    std::size_t count = 0;
};

Components findComponents(const CostGraph& graph) {
    constexpr std::size_t kUnseen = SIZE_MAX;
    const std::size_t n = graph.size;
    Components result;
    result.of.assign(n, kUnseen);
    std::vector<std::size_t> order(n, kUnseen), low(n, 0);
    std::vector<char> onStack(n, 0);
    std::vector<std::size_t> open;
    struct Frame {
        std::size_t node;
        std::size_t slot;
    };
    std::vector<Frame> calls;
    std::size_t counter = 0;
    auto enter = [&](std::size_t node) {
        order[node] = low[node] = counter++;
        open.push_back(node);
        onStack[node] = 1;
        calls.push_back({node, graph.begin(node)});
    };
    for (std::size_t start = 0; start < n; ++start) {
        if (order[start] != kUnseen)
            continue;
        enter(start);
        while (!calls.empty()) {
            Frame& frame = calls.back();
            if (frame.slot < graph.end(frame.node)) {
                const std::size_t next = graph.slots[frame.slot++];
                if (order[next] == kUnseen)
                    enter(next);
                else if (onStack[next])
                    low[frame.node] = std::min(low[frame.node], order[next]);
                continue;
            }
            const std::size_t node = frame.node;
            calls.pop_back();
            if (!calls.empty())
                low[calls.back().node] = std::min(low[calls.back().node], low[node]);
            if (low[node] == order[node]) {
                std::size_t member;
                do {
                    member = open.back();
                    open.pop_back();
                    onStack[member] = 0;
                    result.of[member] = result.count;
                } while (member != node);
                ++result.count;
            }
        }
    }
    return result;
}

// Per component: its advances' costs together, and whether it holds a cycle (more than
// one advance, or one that requires itself).
struct ComponentFacts {
    std::vector<std::int64_t> cost;
    std::vector<char> cyclic;
};

ComponentFacts componentFacts(const CostGraph& graph, const Components& components) {
    ComponentFacts facts{std::vector<std::int64_t>(components.count, 0),
                         std::vector<char>(components.count, 0)};
    std::vector<std::size_t> members(components.count, 0);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        facts.cost[c] += graph.costs[node];
        if (++members[c] > 1)
            facts.cyclic[c] = 1;
        for (std::size_t s = graph.begin(node); s < graph.end(node); ++s) {
            if (graph.slots[s] == node)
                facts.cyclic[c] = 1;
        }
    }
    return facts;
}

// Totals from the reachable sets of the components, kept as bit sets: an advance's total
// is the cost of every component its own can reach (its own included), -1 when its own
// holds a cycle. False (totals left alone) when the bit sets would take too much memory.
bool closureTotals(const CostGraph& graph, std::vector<int>& totals, std::vector<char>& onCycle) {
    const Components components = findComponents(graph);
    const std::size_t count = components.count;
    const std::size_t words = (count + 63) / 64;
    constexpr std::size_t kMaxBitSetBytes = std::size_t{128} << 20;
    if (count != 0 && words > kMaxBitSetBytes / 8 / count)
        return false;
    const ComponentFacts facts = componentFacts(graph, components);

    // Every component depends only on smaller numbers, so theirs are complete first.
    std::vector<std::vector<std::size_t>> members(count);
    for (std::size_t node = 0; node < graph.size; ++node)
        members[components.of[node]].push_back(node);
    std::vector<std::uint64_t> reach(count * words, 0);
    std::vector<std::int64_t> reachCost(count, 0);
    for (std::size_t c = 0; c < count; ++c) {
        std::uint64_t* own = reach.data() + c * words;
        own[c / 64] |= std::uint64_t{1} << (c % 64);
        for (std::size_t node : members[c]) {
            for (std::size_t s = graph.begin(node); s < graph.end(node); ++s) {
                const std::size_t d = components.of[graph.slots[s]];
                if (d == c)
                    continue;
                const std::uint64_t* theirs = reach.data() + d * words;
                for (std::size_t w = 0; w < words; ++w)
                    own[w] |= theirs[w];
            }
        }
        for (std::size_t w = 0; w < words; ++w) {
            for (std::uint64_t bitsLeft = own[w]; bitsLeft != 0; bitsLeft &= bitsLeft - 1)
                reachCost[c] +=
                    facts.cost[w * 64 + static_cast<std::size_t>(std::countr_zero(bitsLeft))];
        }
    }
    totals.resize(graph.size);
    onCycle.resize(graph.size);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        onCycle[node] = facts.cyclic[c];
        totals[node] = facts.cyclic[c] ? -1 : clampToInt(reachCost[c]);
    }
    return true;
}

// The graph by list position, or false when a prerequisite lies outside this list.
bool buildGraph(const std::vector<std::unique_ptr<RuleRecord>>& records, CostGraph& graph) {
    graph.size = records.size();
    std::unordered_map<const RuleRecord*, std::size_t> position;
    position.reserve(graph.size);
    for (std::size_t i = 0; i < graph.size; ++i)
        position.emplace(records[i].get(), i);
    graph.firstSlot.assign(graph.size + 1, 0);
    graph.costs.resize(graph.size);
    for (std::size_t i = 0; i < graph.size; ++i) {
        const auto& advance = static_cast<const AdvanceRecord&>(*records[i]);
        graph.costs[i] = advance.cost;
        for (const AdvanceRecord* prerequisite : advance.prerequisites) {
            if (!prerequisite)
                continue;
            auto found = position.find(prerequisite);
            if (found == position.end())
                return false;
            graph.slots.push_back(found->second);
        }
        graph.firstSlot[i + 1] = graph.slots.size();
    }
    return true;
}

} // namespace

int AdvanceRecord::CostWalk::total() const {
    return reachesRoot ? -1 : clampToInt(sum);
}

AdvanceRecord::CostWalk AdvanceRecord::accumulateCost(const AdvanceRecord* root) {
    CostWalk walk;
    if (visited == 1)
        return walk;
    visited = 1;
    std::vector<AdvanceRecord*> stack{this};
    while (!stack.empty()) {
        AdvanceRecord* advance = stack.back();
        stack.pop_back();
        walk.sum += advance->cost;
        for (AdvanceRecord* prerequisite : advance->prerequisites) {
            if (!prerequisite)
                continue;
            if (prerequisite == root) {
                walk.reachesRoot = true;
            } else if (prerequisite->visited != 1) {
                prerequisite->visited = 1;
                stack.push_back(prerequisite);
            } // an advance already counted adds nothing
        }
    }
    return walk;
}

AdvanceRecord* AdvanceList::computeTotalCosts() {
    // Same results as clearVisited and accumulateCost for each advance in turn, computed
    // on a compact copy of the prerequisite graph.
    CostGraph graph;
    std::vector<int> totals;
    std::vector<char> onCycle;
    if (!buildGraph(records, graph) || !closureTotals(graph, totals, onCycle))
        return computeTotalCostsOnRecords();

    AdvanceRecord* lastOnCycle = nullptr;
    for (std::size_t i = 0; i < graph.size; ++i) {
        advanceAt(i).totalCost = totals[i];
        if (onCycle[i])
            lastOnCycle = &advanceAt(i);
    }
    // Leave the marks as the last of those walks leaves them.
    if (graph.size != 0) {
        clearVisited();
        AdvanceRecord& last = advanceAt(graph.size - 1);
        last.accumulateCost(&last);
    }
    return lastOnCycle;
}

AdvanceRecord* AdvanceList::computeTotalCostsOnRecords() {
    AdvanceRecord* lastOnCycle = nullptr;
    for (int i = 0; i < size(); ++i) {
        AdvanceRecord& advance = at(i);
        clearVisited();
        const AdvanceRecord::CostWalk walk = advance.accumulateCost(&advance);
        advance.totalCost = walk.total();
        if (walk.reachesRoot)
            lastOnCycle = &advance;
    }
    return lastOnCycle;
}

} // namespace velmora
