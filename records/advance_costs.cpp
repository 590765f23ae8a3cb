// Total costs of advances. An advance's total is its cost plus the costs of everything it
// depends on, each counted once; it is -1 when the advance can be reached from itself
// through prerequisites, or when a prerequisite's own sum comes out negative. The walks
// use explicit stacks: prerequisite chains may be as deep as the file is long.

#include "platform/number_format.h"
#include "records/advance.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

// One advance being summed: which prerequisite slot comes next, and what it has so far.
template <class Node> struct CostFrame {
    Node node;
    std::size_t slot;
    int sum;
    bool cycle;
};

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

// Totals as one accumulateCost walk per root gives them, with visit marks stamped by the
// root's number instead of cleared before each walk. Time grows with the number of
// advances times the size of the graph.
std::vector<int> walkTotals(const CostGraph& graph) {
    std::vector<int> totals(graph.size);
    std::vector<std::size_t> mark(graph.size, 0);
    std::vector<CostFrame<std::size_t>> stack;
    for (std::size_t root = 0; root < graph.size; ++root) {
        const std::size_t walk = root + 1;
        mark[root] = walk;
        stack.assign(1, {root, graph.begin(root), 0, false});
        for (;;) {
            CostFrame<std::size_t>& frame = stack.back();
            if (frame.slot < graph.end(frame.node)) {
                const std::size_t prerequisite = graph.slots[frame.slot++];
                if (prerequisite == root) {
                    frame.cycle = true;
                } else if (mark[prerequisite] != walk) {
                    mark[prerequisite] = walk;
                    stack.push_back({prerequisite, graph.begin(prerequisite), 0, false});
                }
                continue;
            }
            const int result = frame.cycle ? -1 : wrappingAdd(frame.sum, graph.costs[frame.node]);
            stack.pop_back();
            if (stack.empty()) {
                totals[root] = result;
                break;
            }
            CostFrame<std::size_t>& parent = stack.back();
            if (result < 0)
                parent.cycle = true;
            else
                parent.sum = wrappingAdd(parent.sum, result);
        }
    }
    return totals;
}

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

// When no cost is negative and all costs together fit in an int, no partial sum can come
// out negative, so the walks' results simplify: -1 for an advance on a cycle (its walk
// always meets the edge back to it), otherwise the sum of the costs of everything it can
// reach. Those sums come from the reachable sets of the components, kept as bit sets.
// Returns false (and leaves totals alone) outside those conditions or when the bit sets
// would take too much memory; the walks are then the way.
bool closureTotals(const CostGraph& graph, std::vector<int>& totals) {
    std::int64_t all = 0;
    for (int cost : graph.costs) {
        if (cost < 0)
            return false;
        all += cost;
        if (all > INT_MAX)
            return false;
    }
    const Components components = findComponents(graph);
    const std::size_t count = components.count;
    const std::size_t words = (count + 63) / 64;
    constexpr std::size_t kMaxBitSetBytes = std::size_t{128} << 20;
    if (count != 0 && words > kMaxBitSetBytes / 8 / count)
        return false;

    // Members of each component, and whether it holds a cycle.
    std::vector<std::size_t> firstMember(count + 1, 0), members(graph.size);
    for (std::size_t node = 0; node < graph.size; ++node)
        ++firstMember[components.of[node] + 1];
    for (std::size_t c = 0; c < count; ++c)
        firstMember[c + 1] += firstMember[c];
    std::vector<std::size_t> fill(firstMember.begin(), firstMember.end() - 1);
    for (std::size_t node = 0; node < graph.size; ++node)
        members[fill[components.of[node]]++] = node;

    std::vector<char> cyclic(count, 0);
    std::vector<std::int64_t> componentCost(count, 0);
    std::vector<std::uint64_t> reach(count * words, 0);
    std::vector<std::int64_t> reachCost(count, 0);
    for (std::size_t c = 0; c < count; ++c) {
        std::uint64_t* own = reach.data() + c * words;
        own[c / 64] |= std::uint64_t{1} << (c % 64);
        if (firstMember[c + 1] - firstMember[c] > 1)
            cyclic[c] = 1;
        for (std::size_t m = firstMember[c]; m < firstMember[c + 1]; ++m) {
            const std::size_t node = members[m];
            componentCost[c] += graph.costs[node];
            for (std::size_t s = graph.begin(node); s < graph.end(node); ++s) {
                const std::size_t d = components.of[graph.slots[s]];
                if (d == c) {
                    cyclic[c] = 1; // also an advance that requires itself
                    continue;
                }
                const std::uint64_t* theirs = reach.data() + d * words;
                for (std::size_t w = 0; w < words; ++w)
                    own[w] |= theirs[w];
            }
        }
        std::int64_t sum = 0;
        for (std::size_t w = 0; w < words; ++w) {
            for (std::uint64_t bitsLeft = own[w]; bitsLeft != 0; bitsLeft &= bitsLeft - 1)
                sum += componentCost[w * 64 + static_cast<std::size_t>(std::countr_zero(bitsLeft))];
        }
        reachCost[c] = sum;
    }
    totals.resize(graph.size);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        totals[node] = cyclic[c] ? -1 : static_cast<int>(reachCost[c]);
    }
    return true;
}

} // namespace

int AdvanceRecord::accumulateCost(const AdvanceRecord* root) {
    if (visited == 1)
        return 0;
    visited = 1;
    std::vector<CostFrame<AdvanceRecord*>> stack;
    stack.push_back({this, 0, 0, false});
    for (;;) {
        CostFrame<AdvanceRecord*>& frame = stack.back();
        if (frame.slot < frame.node->prerequisites.size()) {
            AdvanceRecord* prerequisite = frame.node->prerequisites[frame.slot++];
            if (!prerequisite)
                continue;
            if (prerequisite == root) {
                frame.cycle = true;
            } else if (prerequisite->visited != 1) {
                prerequisite->visited = 1;
                stack.push_back({prerequisite, 0, 0, false});
            } // an advance already counted adds nothing
            continue;
        }
        const int result = frame.cycle ? -1 : wrappingAdd(frame.sum, frame.node->cost);
        stack.pop_back();
        if (stack.empty())
            return result;
        CostFrame<AdvanceRecord*>& parent = stack.back();
        if (result < 0)
            parent.cycle = true;
        else
            parent.sum = wrappingAdd(parent.sum, result);
    }
}

AdvanceRecord* AdvanceList::computeTotalCosts() {
    // Same results as clearVisited and accumulateCost for each advance in turn, computed
    // on a compact copy of the prerequisite graph.
    CostGraph graph;
    graph.size = records.size();
    std::unordered_map<const AdvanceRecord*, std::size_t> position;
    position.reserve(graph.size);
    for (std::size_t i = 0; i < graph.size; ++i)
        position.emplace(&advanceAt(i), i);
    graph.firstSlot.assign(graph.size + 1, 0);
    graph.costs.resize(graph.size);
    for (std::size_t i = 0; i < graph.size; ++i) {
        const AdvanceRecord& advance = advanceAt(i);
        graph.costs[i] = advance.cost;
        for (const AdvanceRecord* prerequisite : advance.prerequisites) {
            if (!prerequisite)
                continue;
            auto found = position.find(prerequisite);
            if (found == position.end())
                return computeTotalCostsOnRecords(); // a reference outside this list
            graph.slots.push_back(found->second);
        }
        graph.firstSlot[i + 1] = graph.slots.size();
    }

    std::vector<int> totals;
    if (!closureTotals(graph, totals))
        totals = walkTotals(graph);

    AdvanceRecord* lastNegative = nullptr;
    for (std::size_t i = 0; i < graph.size; ++i) {
        advanceAt(i).totalCost = totals[i];
        if (totals[i] < 0)
            lastNegative = &advanceAt(i);
    }
    // Leave the marks as the last of those walks leaves them.
    if (graph.size != 0) {
        clearVisited();
        AdvanceRecord& last = advanceAt(graph.size - 1);
        last.accumulateCost(&last);
    }
    return lastNegative;
}

AdvanceRecord* AdvanceList::computeTotalCostsOnRecords() {
    AdvanceRecord* lastNegative = nullptr;
    for (int i = 0; i < size(); ++i) {
        AdvanceRecord& advance = at(i);
        clearVisited();
        advance.totalCost = advance.accumulateCost(&advance);
        if (advance.totalCost < 0)
            lastNegative = &advance;
    }
    return lastNegative;
}

} // namespace velmora
