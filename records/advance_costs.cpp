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

// Positions and slot numbers in 32 bits: the computation runs while the whole rule set is
// held, and a list's size is an int.
using Position = std::uint32_t;

// The resolved prerequisite graph by list position: the prerequisites of advance i are
// slots[firstSlot[i] .. firstSlot[i + 1]).
struct CostGraph {
    std::size_t size = 0;
    std::vector<Position> firstSlot;
    std::vector<Position> slots;
    std::vector<int> costs;

    std::size_t begin(std::size_t node) const { return firstSlot[node]; }
    std::size_t end(std::size_t node) const { return firstSlot[node + 1]; }
};

// The strongly connected components of the graph (iterative Tarjan). Components are
// numbered so that every component a component depends on has a smaller number.
struct Components {
    std::vector<Position> of; // component of each advance
    std::size_t count = 0;
};

Components findComponents(const CostGraph& graph) {
    constexpr std::size_t kUnseen = SIZE_MAX;
    const std::size_t n = graph.size;
    Components result;
    result.of.resize(n); // every advance gets its component below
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
                    result.of[member] = static_cast<Position>(result.count);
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
    std::vector<Position> firstPrerequisite;
    std::vector<Position> prerequisites;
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
                          std::vector<Position>(count + 1, 0),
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
    std::vector<Position> next(result.firstPrerequisite.begin(),
                               result.firstPrerequisite.end() - 1);
    forEachComponentEdge(graph, components, [&](std::size_t c, std::size_t d) {
        result.prerequisites[next[c]++] = static_cast<Position>(d);
    });
    return result;
}

// The cost of everything each component reaches (its own included), added up for a block of
// kBlock reached components at a time, so that memory stays linear in the number of
// advances (a row of kBlock bits per component) while the graph is walked once per block.
// For the block first .. last - 1, row c has a bit per component of the block, set when c
// reaches it. A component reaches only smaller numbers, so the rows below first stay empty,
// and going up from first, each row is complete once the rows of its prerequisites are.
// A row goes into its sum by bytes: byByte[byte][value] is the cost of the block's
// components that the bits of value stand for in that byte, and a full word adds the cost
// of its 64 at once. Rows of kWords words: a wider block walks the graph fewer times, a
// narrower one holds half the rows and tables.
template <std::size_t kWords> class ReachCosts {
public:
    explicit ReachCosts(const ComponentGraph& graph)
        : graph(graph), count(graph.cost.size()), reached(count), byByte(kBlock / 8 * 256),
          sums(count, 0), lowestFrom(count + 1, static_cast<Position>(count)) {
        for (std::size_t c = count; c-- > 0;) {
            lowestFrom[c] = lowestFrom[c + 1];
            for (std::size_t p = graph.firstPrerequisite[c]; p < graph.firstPrerequisite[c + 1];
                 ++p)
                lowestFrom[c] = std::min(lowestFrom[c], graph.prerequisites[p]);
        }
    }

    std::vector<std::int64_t> compute() {
        for (first = 0; first < count; first += kBlock) {
            last = std::min(count, first + kBlock);
            priceBlock();
            // Rows past the last one that reaches the block are empty for as long as no
            // later component requires one at or below it: a rule set of many separate
            // trees then costs each block the trees it touches, not the whole list.
            std::size_t reaching = last; // one past the last row known to reach the block
            for (std::size_t c = first; c < count; ++c) {
                if (c >= last && lowestFrom[c] >= reaching)
                    break;
                if (fillRow(c))
                    reaching = c + 1;
                sums[c] += rowCost(reached[c]);
            }
        }
        return std::move(sums);
    }

private:
    static constexpr std::size_t kBlock = kWords * 64;
    using Row = std::array<std::uint64_t, kWords>;

    // The costs of every set of components of the block that a byte or a word of a row can
    // stand for. Bits past the block's last component are never set in a row.
    void priceBlock() {
        for (std::size_t b = 0; b < kBlock / 8; ++b) {
            std::int64_t* byValue = byByte.data() + b * 256;
            byValue[0] = 0;
            for (unsigned value = 1; value < 256; ++value) {
                const std::size_t c =
                    first + b * 8 + static_cast<std::size_t>(std::countr_zero(value));
                byValue[value] = byValue[value & (value - 1)] + (c < last ? graph.cost[c] : 0);
            }
        }
        for (std::size_t w = 0; w < kWords; ++w) {
            wholeWord[w] = 0;
            for (std::size_t b = w * 8; b < w * 8 + 8; ++b)
                wholeWord[w] += byByte[b * 256 + 255];
        }
    }

    // Whether the row reaches any component of the block.
    bool fillRow(std::size_t c) {
        Row row{};
        if (c < last)
            row[(c - first) / 64] = std::uint64_t{1} << ((c - first) % 64);
        for (std::size_t p = graph.firstPrerequisite[c]; p < graph.firstPrerequisite[c + 1]; ++p) {
            const std::size_t d = graph.prerequisites[p];
            if (d < first)
                continue; // reaches nothing of this block
            for (std::size_t w = 0; w < kWords; ++w)
                row[w] |= reached[d][w];
        }
        reached[c] = row;
        return row != Row{};
    }

    std::int64_t rowCost(const Row& row) const {
        std::int64_t cost = 0;
        for (std::size_t w = 0; w < kWords; ++w) {
            const std::uint64_t word = row[w];
            if (word == ~std::uint64_t{0}) {
                cost += wholeWord[w];
            } else if (word != 0) {
                for (std::size_t b = 0; b < 8; ++b)
                    cost += byByte[(w * 8 + b) * 256 + ((word >> (8 * b)) & 0xff)];
            }
        }
        return cost;
    }

    const ComponentGraph& graph;
    const std::size_t count;
    std::size_t first = 0; // the block is first .. last - 1
    std::size_t last = 0;
    std::vector<Row> reached;
    std::vector<std::int64_t> byByte;
    std::array<std::int64_t, kWords> wholeWord{};
    std::vector<std::int64_t> sums;
    std::vector<Position> lowestFrom; // the lowest prerequisite of any component from c on
};

// Totals by list position: a component's reach cost for each of its advances, -1 when it
// holds a cycle; onCycle marks the advances that lie on one.
void closureTotals(CostGraph graph, std::vector<int>& totals, std::vector<char>& onCycle) {
    const Components components = findComponents(graph);
    const ComponentGraph byComponent = componentGraph(graph, components);
    const std::size_t size = graph.size;
    graph = CostGraph(); // the component graph has all the reach sums need
    // Below some thousands of components the walks cost little either way, while the rule
    // set they run beside is held whole: there the narrow rows keep the peak lower.
    constexpr std::size_t kManyComponents = 8192;
    const std::vector<std::int64_t> reachCost = byComponent.cost.size() < kManyComponents
                                                    ? ReachCosts<4>(byComponent).compute()
                                                    : ReachCosts<8>(byComponent).compute();
    totals.resize(size);
    onCycle.resize(size);
    for (std::size_t node = 0; node < size; ++node) {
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
    std::size_t slotCount = 0;
    for (const auto& record : records)
        slotCount += static_cast<const AdvanceRecord&>(*record).prerequisites.size();
    graph.slots.reserve(slotCount);
    for (std::size_t i = 0; i < graph.size; ++i) {
        const auto& advance = static_cast<const AdvanceRecord&>(*records[i]);
        graph.costs[i] = advance.cost;
        for (const AdvanceRecord* prerequisite : advance.prerequisites) {
            if (!prerequisite)
                continue;
            auto found = position.find(prerequisite);
            if (found == position.end())
                return false;
            graph.slots.push_back(static_cast<Position>(found->second));
        }
        graph.firstSlot[i + 1] = static_cast<Position>(graph.slots.size());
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
    const std::size_t count = graph.size;
    closureTotals(std::move(graph), totals, onCycle);

    AdvanceRecord* lastOnCycle = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        advanceAt(i).totalCost = totals[i];
        if (onCycle[i])
            lastOnCycle = &advanceAt(i);
    }
    // Leave the marks as the last of those walks leaves them.
    if (count != 0) {
        clearVisited();
        AdvanceRecord& last = advanceAt(count - 1);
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
