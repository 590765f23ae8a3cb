// Total costs of advances. An advance's total is its cost plus the costs of everything it
// depends on, each counted once; it is -1 when the advance can be reached from itself
// through prerequisites, or when a prerequisite's own sum comes out negative. The walks
// use explicit stacks: prerequisite chains may be as deep as the file is long.

#include "platform/number_format.h"
#include "records/advance.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

// One advance being summed: which prerequisite slot comes next, and what it has so far.
template <class Node>
struct CostFrame {
    Node node;
    std::size_t slot;
    int sum;
    bool cycle;
};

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
    // The walk of accumulateCost, run once per advance over a compact copy of the
    // prerequisite graph: positions instead of pointers, and visit marks stamped with the
    // walk's number instead of clearing every mark before each walk. Results are the same
    // as clearVisited plus accumulateCost per advance; the records are left with the marks
    // of the last walk, as that sequence would leave them.
    const std::size_t n = records.size();
    std::unordered_map<const AdvanceRecord*, std::size_t> position;
    position.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        position.emplace(&advanceAt(i), i);

    // Resolved prerequisite slots of advance i: slots[firstSlot[i] .. firstSlot[i + 1]).
    std::vector<std::size_t> firstSlot(n + 1, 0);
    std::vector<std::size_t> slots;
    std::vector<int> costs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const AdvanceRecord& advance = advanceAt(i);
        costs[i] = advance.cost;
        for (const AdvanceRecord* prerequisite : advance.prerequisites) {
            if (!prerequisite)
                continue;
            auto found = position.find(prerequisite);
            if (found == position.end())
                return computeTotalCostsOnRecords(); // a reference outside this list
            slots.push_back(found->second);
        }
        firstSlot[i + 1] = slots.size();
    }

    std::vector<std::size_t> mark(n, 0);
    std::vector<CostFrame<std::size_t>> stack;
    AdvanceRecord* lastNegative = nullptr;
    for (std::size_t root = 0; root < n; ++root) {
        const std::size_t walk = root + 1;
        mark[root] = walk;
        stack.assign(1, {root, firstSlot[root], 0, false});
        int total = 0;
        for (;;) {
            CostFrame<std::size_t>& frame = stack.back();
            if (frame.slot < firstSlot[frame.node + 1]) {
                const std::size_t prerequisite = slots[frame.slot++];
                if (prerequisite == root) {
                    frame.cycle = true;
                } else if (mark[prerequisite] != walk) {
                    mark[prerequisite] = walk;
                    stack.push_back({prerequisite, firstSlot[prerequisite], 0, false});
                }
                continue;
            }
            const int result = frame.cycle ? -1 : wrappingAdd(frame.sum, costs[frame.node]);
            stack.pop_back();
            if (stack.empty()) {
                total = result;
                break;
            }
            CostFrame<std::size_t>& parent = stack.back();
            if (result < 0)
                parent.cycle = true;
            else
                parent.sum = wrappingAdd(parent.sum, result);
        }
        advanceAt(root).totalCost = total;
        if (total < 0)
            lastNegative = &advanceAt(root);
    }
    for (std::size_t i = 0; i < n; ++i)
        advanceAt(i).visited = mark[i] == n ? 1 : 0;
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
