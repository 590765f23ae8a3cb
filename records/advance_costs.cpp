// Total costs of advances. An advance's total is the exact sum of its own cost and the
// costs of everything it depends on, each counted once, clamped to the int range; it is -1
// only when the advance can be reached from itself through prerequisites. Sums are kept
// in 64 bits, so neither the order of adding nor a negative cost changes a total. The
// walks use explicit stacks: prerequisite chains may be as deep as the file is long.

#include "records/advance.h"

#include <algorithm>
#include <array>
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

// The graph of the components: per component its advances' costs together, whether it
// holds a cycle (more than one advance, or one that requires itself), and the other
// components its advances require, each named once where that is cheap to see: those of
// component c are prerequisites[firstPrerequisite[c] .. firstPrerequisite[c + 1]).
struct ComponentGraph {
    std::vector<std::int64_t> cost;
    std::vector<char> cyclic;
    std::vector<std::size_t> firstPrerequisite;
    std::vector<std::size_t> prerequisites;
};

// Calls take(c, d) for each component d that an advance of component c requires, d != c,
// leaving out a repeat of the one taken last for d. Both passes over it see the same.
template <typename Take>
void forEachComponentEdge(const CostGraph& graph, const Components& components, Take take) {
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> lastTakenFor(components.count, kNone);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        for (std::size_t s = graph.begin(node); s < graph.end(node); ++s) {
            const std::size_t d = components.of[graph.slots[s]];
            if (d != c && lastTakenFor[d] != c) {
                lastTakenFor[d] = c;
                take(c, d);
            }
        }
    }
}

ComponentGraph componentGraph(const CostGraph& graph, const Components& components) {
    const std::size_t count = components.count;
    ComponentGraph result{std::vector<std::int64_t>(count, 0),
                          std::vector<char>(count, 0),
                          std::vector<std::size_t>(count + 1, 0),
                          {}};
    std::vector<std::size_t> members(count, 0);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        result.cost[c] += graph.costs[node];
        if (++members[c] > 1)
            result.cyclic[c] = 1;
        for (std::size_t s = graph.begin(node); s < graph.end(node); ++s) {
            if (graph.slots[s] == node)
                result.cyclic[c] = 1;
        }
    }
    forEachComponentEdge(graph, components,
                         [&](std::size_t c, std::size_t) { ++result.firstPrerequisite[c + 1]; });
    for (std::size_t c = 0; c < count; ++c)
        result.firstPrerequisite[c + 1] += result.firstPrerequisite[c];
    result.prerequisites.resize(result.firstPrerequisite[count]);
    std::vector<std::size_t> next(result.firstPrerequisite.begin(),
                                  result.firstPrerequisite.end() - 1);
    forEachComponentEdge(graph, components, [&](std::size_t c, std::size_t d) {
        result.prerequisites[next[c]++] = d;
    });
    return result;
}

// The cost of everything each component reaches (its own included), worked out for a block
// of kBlock target components at a time, so that memory stays linear in the number of
// advances (a row of kBlock bits per component) while the graph is walked once per block.
// For one block, row c of `reached` has a bit per target, set when that target reaches
// component c. Targets depend only on smaller numbers, so walking the components from the
// block's last one down, a row is complete before it is passed on to the prerequisites.
// Adding each cost once per set bit would be quadratic work with a large factor, so a row
// goes in by words: a word with every bit set adds the cost once for its 64 targets; a
// nearly full one does that and takes the cost back from the few targets it lacks; any
// other goes in by bytes, byByte[byte][value] summing the costs of the rows with that value
// in that byte, and each value is shared out to its eight targets at the end.
class ReachCosts {
public:
    explicit ReachCosts(const ComponentGraph& graph)
        : graph(graph), count(graph.cost.size()), reached(count), byByte(kBlock / 8 * 256),
          sums(count, 0) {}

    std::vector<std::int64_t> compute() {
        for (first = 0; first < count; first += kBlock) {
            last = std::min(count, first + kBlock);
            addBlock();
        }
        return std::move(sums);
    }

private:
    static constexpr std::size_t kWords = 8;
    static constexpr std::size_t kBlock = kWords * 64;
    static constexpr int kNearlyFull = 56; // bits set in a word worth taking back from
    using Row = std::array<std::uint64_t, kWords>;

    void addBlock() {
        std::fill(reached.begin(), reached.begin() + static_cast<std::ptrdiff_t>(last), Row{});
        std::fill(byByte.begin(), byByte.end(), 0);
        wholeWord.fill(0);
        for (std::size_t t = first; t < last; ++t)
            reached[t][(t - first) / 64] |= std::uint64_t{1} << ((t - first) % 64);
        for (std::size_t c = last; c-- > 0;) {
            const Row& own = reached[c];
            if (std::all_of(own.begin(), own.end(), [](std::uint64_t w) { return w == 0; }))
                continue; // no target of this block reaches it
            passToPrerequisites(c);
            addRow(own, graph.cost[c]);
        }
        shareOut();
    }

    void passToPrerequisites(std::size_t c) {
        const Row own = reached[c];
        for (std::size_t p = graph.firstPrerequisite[c]; p < graph.firstPrerequisite[c + 1]; ++p) {
            Row& theirs = reached[graph.prerequisites[p]];
            for (std::size_t w = 0; w < kWords; ++w)
                theirs[w] |= own[w];
        }
    }

    // Bits past the block's last target are never set, so only a word of the last block
    // can be nearly full with targets missing that do not exist; those are skipped.
    void addRow(const Row& own, std::int64_t cost) {
        for (std::size_t w = 0; w < kWords; ++w) {
            const std::uint64_t word = own[w];
            if (word == ~std::uint64_t{0} || std::popcount(word) >= kNearlyFull) {
                wholeWord[w] += cost;
                for (std::uint64_t missing = ~word; missing != 0; missing &= missing - 1) {
                    const std::size_t target =
                        first + w * 64 + static_cast<std::size_t>(std::countr_zero(missing));
                    if (target < last)
                        sums[target] -= cost;
                }
            } else if (word != 0) {
                for (std::size_t b = w * 8; b < w * 8 + 8; ++b)
                    byByte[b * 256 + ((word >> (8 * (b % 8))) & 0xff)] += cost;
            }
        }
    }

    void shareOut() {
        for (std::size_t t = first; t < last; ++t)
            sums[t] += wholeWord[(t - first) / 64];
        for (std::size_t b = 0; b < kBlock / 8; ++b) {
            const std::int64_t* byValue = byByte.data() + b * 256;
            for (unsigned value = 1; value < 256; ++value) {
                for (unsigned bitsLeft = value; bitsLeft != 0; bitsLeft &= bitsLeft - 1) {
                    const std::size_t target =
                        first + b * 8 + static_cast<std::size_t>(std::countr_zero(bitsLeft));
                    if (target < last)
                        sums[target] += byValue[value];
                }
            }
        }
    }

    const ComponentGraph& graph;
    const std::size_t count;
    std::size_t first = 0; // the block's targets are first .. last - 1
    std::size_t last = 0;
    std::vector<Row> reached;
    std::vector<std::int64_t> byByte;
    std::array<std::int64_t, kWords> wholeWord{};
    std::vector<std::int64_t> sums;
};

// Totals by list position: a component's reach cost for each of its advances, -1 when it
// holds a cycle; onCycle marks the advances that lie on one.
void closureTotals(const CostGraph& graph, std::vector<int>& totals, std::vector<char>& onCycle) {
    const Components components = findComponents(graph);
    const ComponentGraph byComponent = componentGraph(graph, components);
    const std::vector<std::int64_t> reachCost = ReachCosts(byComponent).compute();
    totals.resize(graph.size);
    onCycle.resize(graph.size);
    for (std::size_t node = 0; node < graph.size; ++node) {
        const std::size_t c = components.of[node];
        onCycle[node] = byComponent.cyclic[c];
        totals[node] = byComponent.cyclic[c] ? -1 : clampToInt(reachCost[c]);
    }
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
    if (!buildGraph(records, graph))
        return computeTotalCostsOnRecords();
    closureTotals(graph, totals, onCycle);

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
